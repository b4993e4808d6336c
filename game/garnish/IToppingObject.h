// What the toppings step keeps of each piece and decal of the block being played: it can stop a piece
// from counting and it can wipe either away when the block starts over.
#pragma once

namespace crepe {

class IToppingObject {
public:
    virtual ~IToppingObject() = default;

    // Whether a hit of this object still counts for the block (a decal ignores it).
    virtual void SetActive(bool _Active) = 0;
    virtual void SelfDestroy() = 0;

protected:
    IToppingObject() = default;
    IToppingObject(const IToppingObject&) = default;
    IToppingObject& operator=(const IToppingObject&) = default;
};

} // namespace crepe
