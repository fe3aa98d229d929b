#pragma once
// IInstantUsage: an item used the moment its pickup is tapped; it never enters the inventory.

class IInstantUsage {
public:
    virtual ~IInstantUsage() = default;
};
