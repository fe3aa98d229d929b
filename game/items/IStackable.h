#pragma once
// IStackable: an item that goes into the inventory, up to MaxStack of it.

class IStackable {
public:
    virtual ~IStackable() = default;

    // Content may set it per definition.
    int maxStack = 1;

    virtual int MaxStack() const { return maxStack; }
};
