#pragma once
// CooldownHandler: whether something may happen again now. It keeps at most `timestampsMaxNum`
// unexpired stamps of real time; a stamp expires once now > its time + its duration. With one stamp and
// a duration d, an event happens at most once per d seconds; with n, bursts of up to n in a sliding window.

#include <map>
#include <string>
#include <vector>

namespace Vog::Utils {

struct TimestampRecord {
    double timestampValue = 0; // real time since start, seconds
    float timestampDurationInSecs = 0;
};

class CooldownHandler {
public:
    explicit CooldownHandler(int timestampsMaxNum = 1) : timestampsMaxNum(timestampsMaxNum) {}
    virtual ~CooldownHandler() = default;

    // False while `timestampsMaxNum` stamps are unexpired; otherwise stamps now and says true.
    bool TryToAddNewTimestamp(float durationInSecs = 1);
    void ChangeNewestTimestampDuration(float durationInSecs);
    std::string ToString() const;

    const std::vector<TimestampRecord>& Timestamps() const { return timestamps; }

protected:
    virtual void UpdateTimestamps();

private:
    int timestampsMaxNum;
    std::vector<TimestampRecord> timestamps;
};

// One cooldown per key, each made on first use with the same limit.
template <class T> class MultipleCooldownsHandler {
public:
    explicit MultipleCooldownsHandler(int instancesMaxNum = 1) : instancesMaxNum(instancesMaxNum) {}

    bool TryToAddNewInstance(const T& key, float durationInSecs) {
        return instances.try_emplace(key, instancesMaxNum).first->second.TryToAddNewTimestamp(durationInSecs);
    }

    template <class KeyText> std::string ToString(KeyText&& keyText) const {
        std::string text;
        for (const auto& [key, handler] : instances) {
            text += keyText(key) + ":\n" + handler.ToString();
        }
        return text;
    }

private:
    int instancesMaxNum;
    std::map<T, CooldownHandler> instances;
};

} // namespace Vog::Utils
