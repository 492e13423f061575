// Reading offline: the service worker (sw.js, made by the build) keeps the
// site for the next visit without the network. It is registered when the
// start screen shows, once the page has loaded all it needs to start: it
// then keeps those files from the browser's own cache rather than
// downloading them a second time beside the page.
let registered = false;

export function keepForOffline() {
  if (registered || !('serviceWorker' in navigator)) return;
  registered = true;
  navigator.serviceWorker.register('sw.js').catch(() => {});
}
