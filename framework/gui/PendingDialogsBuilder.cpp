#include "framework/gui/PendingDialogsBuilder.h"

#include <utility>

namespace Vog::Gui {

PendingDialogsBuilder& PendingDialogsBuilder::Then(bool condition, std::function<void()> showAction) {
    PendingDialog dialog;
    dialog.condition = condition;
    if (showAction) {
        dialog.showAction = std::move(showAction);
    }
    dialogs.push_back(std::move(dialog));
    return *this;
}

bool PendingDialogsBuilder::Display() {
    while (!dialogs.empty()) {
        PendingDialog next = std::move(dialogs.front());
        dialogs.pop_front();
        if (next.condition) {
            // Taken out before it runs: the action may queue more, or call Display again on closing.
            next.showAction();
            return true;
        }
    }
    return false;
}

} // namespace Vog::Gui
