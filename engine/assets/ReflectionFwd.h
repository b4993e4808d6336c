// What a component or record header needs to declare its authored fields without the readers:
//
//     static void Reflect(engine::FieldTable<Jug>& _Table);   // defined in Jug.cpp
//
// The body goes into the source beside ENGINE_COMPONENT, where engine/assets/Reflection.h is included.
// EnumNames is declared here too so that a header can name the values of its enumerations, and
// ReadContext for a type's `void Validate(engine::ReadContext& _Context) const`.
#pragma once

namespace engine {

template <class T> class FieldTable;
class ReadContext;

// Specialise to read an enum by name: template <> struct EnumNames<Mode> { static constexpr
// std::array<std::pair<Mode, const char*>, 2> values{{{Mode::A, "A"}, {Mode::B, "B"}}}; };
template <class E> struct EnumNames;

} // namespace engine
