#!/usr/bin/env bash
# Builds the web edition and serves it on this machine; open the address it
# prints in a browser. Ctrl+C stops the server. An optional argument is the
# port (8000).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup-debian.sh
bash tools/setup-web.sh
bash tools/build-web.sh
port="${1:-8000}"
echo
echo "The issue is served at http://127.0.0.1:${port}/ (Ctrl+C stops it)."
cd build/web/site
exec python3 -m http.server --bind 127.0.0.1 "$port"
