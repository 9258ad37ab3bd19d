/*
 * Fills the tables behind the type queries; a class's number indexes both answers_ and
 * unusedHooks_, so the two must grow together.
 */
#include "engine/object/ComponentTypes.h"

#include <typeindex>
#include <unordered_map>

#include "engine/object/Component.h"

namespace engine {

namespace {
std::unordered_map<std::type_index, uint32_t>& Numbers() {
    static std::unordered_map<std::type_index, uint32_t> numbers;
    return numbers;
}
}  // namespace

uint32_t ComponentTypes::Register(Component& component) {
    if (answers_.empty()) {
        answers_.emplace_back();  // 0 stands for "not yet numbered"
        unusedHooks_.push_back(0);
    }
    // The size before growing is the next free number: with only the placeholder in slot 0, the
    // first class gets 1 and the second 2.
    auto [it, added] = Numbers().try_emplace(std::type_index(typeid(component)),
                                             static_cast<uint32_t>(answers_.size()));
    if (added) {
        answers_.emplace_back();
        unusedHooks_.push_back(0);
    }
    component.typeIndex_ = it->second;
    return it->second;
}

void ComponentTypes::Learn(std::vector<int8_t>& row, uint32_t asked, bool is) {
    // Only this row grows, never the outer vector, so the reference that As holds into answers_
    // stays valid.
    if (asked >= row.size()) {
        row.resize(asked + 1, 0);
    }
    row[asked] = is ? 1 : -1;
}

bool ComponentTypes::LearnUnused(Component& component, uint8_t bit) {
    uint8_t& unused = unusedHooks_[Number(component)];
    if ((unused & bit) != 0) {
        return false;
    }
    unused |= bit;
    return true;
}

}  // namespace engine
