// The tablet beside the pan that shows the recipe picture during pouring, with its tutorial highlight.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/math/Types.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flow/SingletonMB.h"

#include <memory>

namespace crepe {

class TutoHightlight;

class TabletDisplay : public SingletonMB<TabletDisplay> {
public:
    static void Reflect(engine::FieldTable<TabletDisplay>& _Table);

    // Shows _Sprite; _Flipped turns the picture half a turn about its own horizontal axis, from the
    // placement authored in the scene.
    void SetSprite(const std::shared_ptr<engine::Sprite>& _Sprite, bool _Flipped);
    // The tablet's own pulse, which draws the eye to the picture.
    void PlayHighlight();
    void StopHighlight();

    [[nodiscard]] engine::SpriteRenderer* GetSpriteRenderer() const { return m_SpriteRenderer.Get(); }
    [[nodiscard]] TutoHightlight* GetTutoHighlight() const { return m_TutoHighlight.Get(); }

protected:
    void Awake() override;

private:
    engine::Ref<engine::SpriteRenderer> m_SpriteRenderer;
    engine::Ref<TutoHightlight> m_TutoHighlight;
    engine::Quaternion m_PictureRotation{1.0f, 0.0f, 0.0f, 0.0f}; // as authored
};

} // namespace crepe
