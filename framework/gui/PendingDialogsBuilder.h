#pragma once
// PendingDialogsBuilder: dialogs the game wants to show one after another (a reward, then a notice),
// each under its own condition. They queue in the order given; each Display shows the first one whose
// condition holds and drops those before it, so calling Display again when a dialog closes shows the
// rest in turn.
//     PendingDialogsBuilder pending;
//     pending.Then(hasReward, showReward).Then(hasNotice, showNotice).Display();

#include <deque>
#include <functional>

namespace Vog::Gui {

struct PendingDialog {
    bool condition = false;
    std::function<void()> showAction = [] {};
};

class PendingDialogsBuilder {
public:
    PendingDialogsBuilder& Then(bool condition, std::function<void()> showAction = {});
    // Whether a dialog was shown.
    bool Display();
    std::size_t Count() const { return dialogs.size(); }

private:
    std::deque<PendingDialog> dialogs;
};

} // namespace Vog::Gui
