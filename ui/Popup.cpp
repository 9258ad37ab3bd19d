#include "ui/Popup.h"

namespace Bus_UI {

bool Popup::IsVisable() const {
    return container && container->activeSelf();
}

bool Popup::Show() {
    if (!container || container->activeSelf()) {
        return false;
    }
    container->SetActive(true);
    return true;
}

bool Popup::Hide() {
    if (!container || !container->activeSelf()) {
        return false;
    }
    container->SetActive(false);
    return true;
}

}  // namespace Bus_UI
