// The elements an array has handed out, under the hash of their index list.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "pl/types.h"

namespace pl {
inline namespace rulecore {

// A one-dimensional array's key is the index itself, so keys are mostly
// small and dense; those stand in a list indexed by key, where a loop over
// thousands of segment elements finds each without searching. Other keys
// go to a tree. The cache does not own the elements: its array deletes
// them (clear) before anything they depend on.
template <class T>
class ElementCache {
public:
    ElementCache() = default;
    ElementCache(const ElementCache&) = delete;
    ElementCache& operator=(const ElementCache&) = delete;

    // The element cached under key, or NULL.
    T* find(Long key) const {
        if (isDense(key)) {
            const std::size_t index = static_cast<std::size_t>(key);
            return index < dense_.size() ? dense_[index] : nullptr;
        }
        auto it = sparse_.find(key);
        return it == sparse_.end() ? nullptr : it->second;
    }

    // The place for the element under key, made on first use.
    T*& slot(Long key) {
        if (isDense(key)) {
            const std::size_t index = static_cast<std::size_t>(key);
            if (index >= dense_.size()) dense_.resize(index + 1, nullptr);
            return dense_[index];
        }
        return sparse_[key];
    }

    // Removes the element cached under key from the cache and returns it
    // (NULL when there is none); the caller owns it from then on.
    T* take(Long key) {
        T* element = nullptr;
        if (isDense(key)) {
            const std::size_t index = static_cast<std::size_t>(key);
            if (index < dense_.size()) std::swap(element, dense_[index]);
            return element;
        }
        auto it = sparse_.find(key);
        if (it == sparse_.end()) return nullptr;
        element = it->second;
        sparse_.erase(it);
        return element;
    }

    // Deletes every cached element and forgets them.
    void deleteAll() {
        for (T* element : dense_) delete element;
        dense_.clear();
        for (auto& entry : sparse_) delete entry.second;
        sparse_.clear();
    }

private:
    static constexpr Long kDenseKeys = 1 << 16;
    static bool isDense(Long key) { return key >= 0 && key < kDenseKeys; }

    std::vector<T*> dense_;
    std::map<Long, T*> sparse_;
};

// As findOrCacheElement over a map: the cached element, or the one make()
// returns, cached from now on.
template <class T, class Make>
T* findOrCacheElement(ElementCache<T>& cache, Long key, Make make) {
    if (T* element = cache.find(key)) return element;
    std::unique_ptr<T> element(make());
    T*& slot = cache.slot(key);
    slot = element.release();
    return slot;
}

} // namespace rulecore
} // namespace pl
