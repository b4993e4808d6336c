// In-place list shuffle and swap, for lists of numbers and of objects alike.
#pragma once

#include "engine/core/Random.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace crepe {

class ExtensionMethodsList {
public:
    // Every position in turn trades places with a position drawn from the whole list (not only from
    // the tail), so a seeded generator always gives the same order. A null list is logged and left.
    template <class T>
    static void Shuffle(std::vector<T>* _List, engine::RandomGenerator& _Random = engine::Random::Global()) {
        if (_List == nullptr) {
            LogShuffleNull();
            return;
        }
        for (int i = 0; i < static_cast<int>(_List->size()); ++i) {
            const int j = _Random.Range(0, static_cast<int>(_List->size()));
            Swap(_List, i, j);
        }
    }
    template <class T>
    static void Shuffle(std::vector<T>& _List, engine::RandomGenerator& _Random = engine::Random::Global()) {
        Shuffle(&_List, _Random);
    }

    // Exchanges two elements; an index outside the list (negative or not below the count) is logged
    // and nothing changes, as does a null list.
    template <class T> static void Swap(std::vector<T>* _List, int _FirstIndex, int _SecondIndex) {
        if (_List == nullptr) {
            LogSwapNull();
            return;
        }
        const int count = static_cast<int>(_List->size());
        if (_FirstIndex < 0 || _SecondIndex < 0 || _FirstIndex >= count || _SecondIndex >= count) {
            LogSwapOutOfRange(_FirstIndex, _SecondIndex, count);
            return;
        }
        using std::swap;
        swap((*_List)[static_cast<std::size_t>(_FirstIndex)],
             (*_List)[static_cast<std::size_t>(_SecondIndex)]);
    }
    template <class T> static void Swap(std::vector<T>& _List, int _FirstIndex, int _SecondIndex) {
        Swap(&_List, _FirstIndex, _SecondIndex);
    }

private:
    static void LogShuffleNull();
    static void LogSwapNull();
    static void LogSwapOutOfRange(int _FirstIndex, int _SecondIndex, int _Count);
};

} // namespace crepe
