#pragma once
// CurrencySave: the player's balances in the save, one record per currency, named by the currency.
// In memory a balance lives in a tamper-evident integer; the file holds the plain number.

#include "framework/saves/Save.h"
#include "framework/utils/SecureValue.h"

#include <memory>
#include <string>
#include <vector>

namespace Vog::Saves {

class CurrencySaveObject {
public:
    CurrencySaveObject() = default;
    CurrencySaveObject(std::string name, int amount);

    // The currency's name, e.g. "HardCurrency".
    std::string id;
    // The balance as the file holds it; refreshed from Value before writing.
    int value = 0;
    // The balance in memory: every read and write goes through it.
    Utils::SecureInteger Value;

    void OnBeforeSerialize() { value = Value.Get(); }
    void OnAfterDeserialize() { Value.Set(value); }

    Platform::Json ToJson() const;
    void FromJson(const Platform::Json& json);
};

class CurrencySave : public Save<CurrencySave> {
public:
    CurrencySave() = default;
    // A copy owns copies of the records: a balance bound in one save never moves with another.
    CurrencySave(const CurrencySave& other);
    CurrencySave& operator=(const CurrencySave& other);

    // Shared, so the currency manager's bindings stay valid while records are appended, and keep
    // pointing at the old save's records until it binds again after the save is replaced.
    std::vector<std::shared_ptr<CurrencySaveObject>> currency;

    void OnBeforeSerialize() override;
    void OnAfterDeserialize() override;
    Platform::Json ToJson() const override;
    void FromJson(const Platform::Json& json) override;
};

} // namespace Vog::Saves
