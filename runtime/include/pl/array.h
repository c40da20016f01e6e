// Arrays of fields and of local values, and the iterators over them.
//
// Elements come into being on first access and are cached under the hash of
// their index list until the array dies, so rule code may ask for the same
// element in every check without allocating. The varargs forms take a count
// followed by that many indices.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "pl/api.h"
#include "pl/descriptor.h"
#include "pl/elementcache.h"
#include "pl/field.h"
#include "pl/value.h"

namespace pl {
inline namespace rulecore {

class RuntimeContext;

// The key an array caches the element at the indices under: the hash of the
// index list. Throws type 7 "Ungültiger Elementzugriff." unless there is one
// index per dimension.
PL_API Long getElementKey(const Long* dimensions, const Long* indices);

// The element cached under key, or the one make() returns, cached from now on
// and owned by the cache.
template <class T, class Make>
T* findOrCacheElement(std::map<Long, T*>& cache, Long key, Make make) {
    auto it = cache.find(key);
    if (it != cache.end() && it->second) return it->second;
    std::unique_ptr<T> element(make());
    T*& slot = cache[key];
    slot = element.release();
    return slot;
}

class PL_API FieldArray : public FieldDescriptor {
public:
    FieldArray(TypeDescriptor* type, FieldDescriptor* parent);
    // Deletes the cached elements, not the type descriptor.
    ~FieldArray() override;

    // The descriptor's getSizeFor over the run's record.
    Long getSize(RuntimeContext* context, const Long* indices);
    Long getSize(RuntimeContext* context, Long n, ...);
    // Throws type 7 "Ungültiger Elementzugriff." unless there is one index
    // per dimension.
    Field* getElement(RuntimeContext* context, const Long* indices);
    Field* getElement(RuntimeContext* context, Long n, ...);

private:
    ElementCache<Field> elements_;
};

class PL_API LocalArray {
public:
    // nDims long sizes follow nDims.
    explicit LocalArray(Long nDims, ...);
    ~LocalArray();
    LocalArray(const LocalArray&) = delete;
    LocalArray& operator=(const LocalArray&) = delete;

    // Declared sizes ended by -1, or NULL.
    const Long* getDimension() const { return dimensions_.empty() ? nullptr : dimensions_.data(); }
    // As FieldDescriptor::getSizeFor, but a declared 0 stays 0: no record
    // stands behind a local array.
    Long getSize(RuntimeContext* context, const Long* indices);
    Long getSize(RuntimeContext* context, Long n, ...);
    // A new element holds a nil value.
    LocalVariable* getElement(RuntimeContext* context, const Long* indices);
    LocalVariable* getElement(RuntimeContext* context, Long n, ...);

private:
    std::vector<Long> dimensions_; // empty, or the sizes followed by -1
    ElementCache<LocalVariable> elements_;
};

// Walks every element of a field array like an odometer, the last dimension
// fastest, skipping empty dimensions. Must not outlive its run context.
class PL_API FieldArrayIterator {
public:
    FieldArrayIterator(RuntimeContext* context, FieldArray* array);
    ~FieldArrayIterator();
    FieldArrayIterator(const FieldArrayIterator&) = delete;
    FieldArrayIterator& operator=(const FieldArrayIterator&) = delete;

    bool hasNext() const { return hasNext_; }
    Field* next();

private:
    void incrementIndex(Long depth);

    RuntimeContext* context_;
    FieldArray* array_;
    Long nDims_;
    std::vector<Long> current_; // nDims_ entries, then -1
    bool hasNext_;
};

// Yields the values of the elements of an array, each dimension walking the
// index values of its restriction (all indices from 0 when none is set).
class PL_API ArrayValueIterator : public ValueIterator {
public:
    explicit ArrayValueIterator(RuntimeContext* context);
    ~ArrayValueIterator() override;
    ArrayValueIterator(const ArrayValueIterator&) = delete;
    ArrayValueIterator& operator=(const ArrayValueIterator&) = delete;

    // Keeps a copy of value: a number, range or series of the indices to
    // visit in that dimension.
    void setRestriction(Long dimension, Value* value);
    bool hasNext() override;
    Value* next() override;

    virtual const Long* getDimension() = 0;
    virtual Long getSize(RuntimeContext* context, const Long* indices) = 0;
    virtual Variable* getElement(RuntimeContext* context, const Long* indices) = 0;

protected:
    RuntimeContext* getContext() const { return context_; }

private:
    void initialize();
    void restartDimension(Long dimension);

    RuntimeContext* context_;
    bool initialized_ = false;
    Long nDims_ = 0;
    std::map<Long, Value*> restrictions_;
    std::map<Long, ValueIterator*> iterators_;
    std::vector<Long> current_; // nDims_ entries, then -1
    bool hasNext_ = true;
};

class PL_API FieldArrayValueIterator : public ArrayValueIterator {
public:
    FieldArrayValueIterator(RuntimeContext* context, FieldArray* array);

    const Long* getDimension() override;
    Long getSize(RuntimeContext* context, const Long* indices) override;
    Variable* getElement(RuntimeContext* context, const Long* indices) override;

private:
    FieldArray* array_;
};

class PL_API LocalArrayValueIterator : public ArrayValueIterator {
public:
    LocalArrayValueIterator(RuntimeContext* context, LocalArray* array);

    const Long* getDimension() override;
    Long getSize(RuntimeContext* context, const Long* indices) override;
    Variable* getElement(RuntimeContext* context, const Long* indices) override;

private:
    LocalArray* array_;
};

} // namespace rulecore
} // namespace pl
