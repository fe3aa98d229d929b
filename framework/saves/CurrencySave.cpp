/*
 * Turns currency records into JSON and back. Since ToJson reads the plain value, OnBeforeSerialize
 * must first copy each balance out of Value, and OnAfterDeserialize must put it back after
 * FromJson. Copying a save clones its records.
 */
#include "framework/saves/CurrencySave.h"

namespace Vog::Saves {

CurrencySaveObject::CurrencySaveObject(std::string name, int amount) : id(std::move(name)), value(amount) {
    Value.Set(amount);
}

Platform::Json CurrencySaveObject::ToJson() const {
    return {{"id", id}, {"value", value}};
}

// An absent member keeps its current content.
void CurrencySaveObject::FromJson(const Platform::Json& json) {
    Platform::ReadIfPresent(json, "id", id);
    Platform::ReadIfPresent(json, "value", value);
}

CurrencySave::CurrencySave(const CurrencySave& other) : Save(other) {
    *this = other;
}

CurrencySave& CurrencySave::operator=(const CurrencySave& other) {
    if (this != &other) {
        currency.clear();
        for (const auto& record : other.currency) {
            currency.push_back(std::make_shared<CurrencySaveObject>(*record));
        }
    }
    return *this;
}

void CurrencySave::OnBeforeSerialize() {
    for (const auto& record : currency) {
        record->OnBeforeSerialize();
    }
}

void CurrencySave::OnAfterDeserialize() {
    for (const auto& record : currency) {
        record->OnAfterDeserialize();
    }
    // Runs last, so AfterLoad sees restored balances.
    Save::OnAfterDeserialize();
}

Platform::Json CurrencySave::ToJson() const {
    return {{"currency", ListToJson(currency)}};
}

void CurrencySave::FromJson(const Platform::Json& json) {
    ListFromJson(json, "currency", currency);
}

} // namespace Vog::Saves
