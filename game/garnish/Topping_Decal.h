// What a light piece leaves where it landed: the piece lying on the crepe. It stays for the rest of
// the level unless its block starts over.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/garnish/IToppingObject.h"

namespace crepe {

class Topping_Decal : public engine::Behaviour, public IToppingObject {
public:
    // A decal never hits anything.
    void SetActive(bool /*_Active*/) override {}
    void SelfDestroy() override;
};

} // namespace crepe
