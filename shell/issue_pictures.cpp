#include "pc/platform.h"
#include "screen/palette.h"
#include "screen/pictures.h"
#include "shell/issue.h"

namespace {

struct IssuePicture {
  std::string_view file_name;
  const Picture* picture;
};

// Every backdrop is shown under the menu's palette, as the readers load it.
const IssuePicture kIssuePictures[kIssuePictureCount] = {
    {"menu.png", &MenuPicture},
    {"review_backdrop.png", &ReviewBackdrop},
    {"second_review_backdrop.png", &SecondReviewBackdrop},
    {"article_backdrop.png", &ArticleBackdrop},
};

}  // namespace

std::string_view IssuePictureFileName(int index) { return kIssuePictures[index].file_name; }

void ShowIssuePicture(int index) {
  SetVideoMode(kVideoModeGraphics);
  LoadPalette(MenuPalette);
  ShowPicture(*kIssuePictures[index].picture);
}
