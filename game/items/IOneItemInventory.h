#pragma once
// IOneItemInventory: a single-use tool. The player carries one tool at most; taking another puts the
// carried one back into the room.

class IOneItemInventory {
public:
    virtual ~IOneItemInventory() = default;
};
