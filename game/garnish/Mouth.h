// The customer's mouth: a picture on the face, swapped for each expression, and a speaking loop that
// steps through its frames at a fixed rate until stopped.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace engine {
template <class T> class FieldTable;
class SkinnedMeshRenderer;
class Texture;
} // namespace engine

namespace crepe {

class Mouth : public engine::Behaviour {
public:
    static void Reflect(engine::FieldTable<Mouth>& _Table);

    void SetIdle();
    void SetHappy();
    void SetSurprised();
    void SetAngry();
    void SetSad();
    // Shows the first speaking frame, then the next one every m_SpeakRate seconds, wrapping round.
    void PlaySpeak();
    // Stops every sequence of the mouth; the frame shown stays until the next expression.
    void StopSpeak();

    // The picture on the face now (null before any is set and without a renderer).
    [[nodiscard]] std::shared_ptr<const engine::Texture> GetShownTexture() const;

private:
    void Show(const std::shared_ptr<engine::Texture>& _Texture);
    engine::Routine Speak();

    engine::Ref<engine::SkinnedMeshRenderer> m_Renderer;
    std::shared_ptr<engine::Texture> m_IdleTexture;
    std::shared_ptr<engine::Texture> m_HappyTexture;
    std::shared_ptr<engine::Texture> m_SurprisedTexture;
    std::shared_ptr<engine::Texture> m_AngryTexture;
    std::shared_ptr<engine::Texture> m_SadTexture;
    float m_SpeakRate = 0.1f; // seconds per speaking frame
    std::vector<std::shared_ptr<engine::Texture>> m_SpeakFrames;
};

} // namespace crepe
