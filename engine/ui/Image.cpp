// Image fill values.
#include "engine/ui/Image.h"

#include "engine/assets/Reflection.h"
#include "engine/math/Mathf.h"

namespace engine {

void Image::Reflect(FieldTable<Image>& _Table) {
    _Table.Include<Graphic>()
        .Field("m_Sprite", &Image::m_Sprite)
        .Field("m_FillMethod", &Image::m_FillMethod)
        .Field("m_FillAmount", &Image::m_FillAmount)
        .Field("m_FillOrigin", &Image::m_FillOrigin)
        .Field("m_FillClockwise", &Image::m_FillClockwise);
}

ENGINE_COMPONENT(Image);

float Image::GetFillAmount() const {
    return Mathf::Clamp01(m_FillAmount);
}

void Image::SetFillAmount(float _Amount) {
    m_FillAmount = Mathf::Clamp01(_Amount);
}

} // namespace engine
