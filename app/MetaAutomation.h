#pragma once
// What the state dump shows of the meta layer: the "meta" section with the balances by currency and
// every achievement's progress.

namespace App {

class StateDump;

void AddMetaAutomation(StateDump& dump);

} // namespace App
