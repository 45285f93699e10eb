#include "app/sdkfacade/DaDoriraColorDataHelper.h"

namespace KvApp::Utils {

std::shared_ptr<const SDK::ColorPicture> DaDoriraColorDataHelper::TakeDaDoriraData() {
    auto data = dadoriraData_.load();
    if (data) dadoriraData_.ReplaceIf(data.get(), nullptr);
    return data;
}

void DaDoriraColorDataHelper::Converted(const std::shared_ptr<SDK::ColorPicture>& picture) {
    if (picture->ColorDatas.empty())
        dadoriraData_.store(picture);  // the built-in conversion: the whole picture and its planes
    else
        isOk_ = !appPause();
}

}  // namespace KvApp::Utils
