// The tablet beside the pan that shows the recipe picture during pouring, with its tutorial highlight.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flow/SingletonMB.h"

#include <memory>

namespace crepe {

class TabletDisplay : public SingletonMB<TabletDisplay> {
public:
    static void Reflect(engine::FieldTable<TabletDisplay>& _Table);

    // Shows _Sprite, turned half a turn about the picture's x axis when _Flipped.
    void SetSprite(const std::shared_ptr<engine::Sprite>& _Sprite, bool _Flipped);
    void PlayHighlight();
    void StopHighlight();

private:
    engine::Ref<engine::SpriteRenderer> m_SpriteRenderer;
    engine::Ref<engine::GameObject> m_TutoHighlight;
};

} // namespace crepe
