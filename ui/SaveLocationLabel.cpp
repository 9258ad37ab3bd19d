#include "ui/SaveLocationLabel.h"

#include "engine/log/Log.h"
#include "engine/log/LogText.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Store.h"

namespace Bus_UI {
namespace {

// Far beyond any path the system opens; the label elides what does not fit.
constexpr size_t kMaxPathCharacters = 4096;

}  // namespace

std::string SaveLocationLabel::Describe(const engine::KeyValueStore& store) {
    const std::string location = store.Location();
    if (location.empty()) {
        return "Save file: none, progress lasts for this session only";
    }
    std::string line = "Save file: " + engine::LogText::Printable(location, kMaxPathCharacters);
    if (store.IsReadOnly()) {
        line += " (read-only)";
    }
    return line;
}

void SaveLocationLabel::Start() {
    text = GetComponent<engine::Text>();
    if (!text) {
        engine::Log::Info("The save location label needs a Text component on its own object", this);
        SetEnabled(false);
        return;
    }
    text->text = Describe(engine::Store::Current());
}

}  // namespace Bus_UI
