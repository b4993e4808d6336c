// Image fill values.
#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"

namespace engine {

ENGINE_COMPONENT(Image);

float Image::GetFillAmount() const {
    return Mathf::Clamp01(m_FillAmount);
}

void Image::SetFillAmount(float _Amount) {
    m_FillAmount = Mathf::Clamp01(_Amount);
}

} // namespace engine
