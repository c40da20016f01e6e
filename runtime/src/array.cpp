/*
 * Array access for rule code: FieldArray reaches record fields by index list, LocalArray holds
 * local variables of fixed dimensions, and the iterators walk their elements. Elements are made on
 * first access and cached under the hash of their index list, so the same index list keeps
 * yielding the same Field or LocalVariable until the array is destroyed. FieldArrayIterator visits
 * every element in row order and asks the array for each sub-array's size as it goes, so ragged
 * record arrays work. ArrayValueIterator walks element values with a range per dimension and sets
 * itself up on the first hasNext or next, so restrictions set before that apply.
 */
#include "pl/array.h"

#include <cstdarg>

#include "pl/context.h"
#include "pl/exception.h"
#include "pl/range.h"
#include "pl/util.h"

namespace pl {
inline namespace rulecore {

// ------------------------------------------------------------- Element cache

Long getElementKey(const Long* dimensions, const Long* indices) {
    // Only an index list that names one whole element under these dimensions gets a key; any other
    // list is rejected before a cache entry could be made.
    if (!Util::isValidElementAccess(dimensions, indices)) {
        throw PlausiException(EXCEPTION_BAD_ACCESS, "Ung\374ltiger Elementzugriff.");
    }
    // The key is the hash of the index list, so index lists with equal hashes share one cached
    // element.
    return Util::getHashCode(indices);
}

// ---------------------------------------------------------------- FieldArray

FieldArray::FieldArray(TypeDescriptor* type, FieldDescriptor* parent) : FieldDescriptor(type, parent) {}

FieldArray::~FieldArray() {
    // The cached elements belong to the array and are deleted with it, so element pointers handed
    // out must not outlive it.
    elements_.deleteAll();
}

Long FieldArray::getSize(RuntimeContext* context, const Long* indices) {
    // Sizes come from the context's current data record, so the same record array can have
    // different sizes in different records.
    return getSizeFor(context->getDataRecord(), indices);
}

Long FieldArray::getSize(RuntimeContext* context, Long n, ...) {
    va_list args;
    va_start(args, n);
    std::vector<Long> list = readIndexList(n, args);
    va_end(args);
    return getSize(context, indexListOrNull(list));
}

Field* FieldArray::getElement(RuntimeContext*, const Long* indices) {
    return findOrCacheElement(elements_, getElementKey(getDimension(), indices), [&] {
        // The element shares the array's type and parent and differs only in its indices;
        // unique_ptr frees it if setIndices throws.
        auto element = std::make_unique<Field>(getTypeDescriptor(), getParent());
        element->setIndices(indices);
        return element.release();
    });
}

Field* FieldArray::getElement(RuntimeContext* context, Long n, ...) {
    va_list args;
    va_start(args, n);
    std::vector<Long> list = readIndexList(n, args);
    va_end(args);
    return getElement(context, indexListOrNull(list));
}

// ---------------------------------------------------------------- LocalArray

LocalArray::LocalArray(Long nDims, ...) {
    va_list args;
    va_start(args, nDims);
    dimensions_ = readIndexList(nDims, args);
    va_end(args);
}

LocalArray::~LocalArray() {
    elements_.deleteAll();
}

Long LocalArray::getSize(RuntimeContext*, const Long* indices) {
    // With k given indices and d dimensions: for dimensions {3, 4}, no index gives 3, one index
    // gives 4 whatever its value, two give 1 (a single element), and three throw. A scalar (d = 0)
    // answers 1 for the empty list.
    Long k = Util::getSizeOf(indices);
    Long d = Util::getSizeOf(getDimension());
    if (d >= 1 && k < d) return dimensions_[k];
    if (k == d) return 1;
    throw PlausiException(EXCEPTION_BAD_ACCESS, "Ung\374ltiger Arrayzugriff.");
}

Long LocalArray::getSize(RuntimeContext* context, Long n, ...) {
    va_list args;
    va_start(args, n);
    std::vector<Long> list = readIndexList(n, args);
    va_end(args);
    return getSize(context, indexListOrNull(list));
}

LocalVariable* LocalArray::getElement(RuntimeContext*, const Long* indices) {
    // Each new index list gets a fresh LocalVariable, which the array owns until it is destroyed.
    return findOrCacheElement(elements_, getElementKey(getDimension(), indices),
                              [] { return new LocalVariable(); });
}

LocalVariable* LocalArray::getElement(RuntimeContext* context, Long n, ...) {
    va_list args;
    va_start(args, n);
    std::vector<Long> list = readIndexList(n, args);
    va_end(args);
    return getElement(context, indexListOrNull(list));
}

// -------------------------------------------------------- FieldArrayIterator

FieldArrayIterator::FieldArrayIterator(RuntimeContext* context, FieldArray* array)
    : context_(context), array_(array), nDims_(Util::getSizeOf(array->getDimension())),
      hasNext_(nDims_ > 0) {
    if (!hasNext_) return;
    // nDims_ index slots plus a closing -1, so that current_ is itself a terminated index list to
    // pass to getElement and getSize.
    current_.assign(static_cast<std::size_t>(nDims_) + 1, 0);
    current_[nDims_ - 1] = -1; // before the first element of the last dimension
    current_[nDims_] = -1;
    // Starting the last dimension at -1 lets the first step land on the first element or skip past
    // empty sub-arrays; if there is no element at all, hasNext_ turns false.
    incrementIndex(nDims_ - 1);
}

FieldArrayIterator::~FieldArrayIterator() = default;

// An odometer step. Iterative, so that long runs of empty sub-arrays cannot
// deepen the stack.
void FieldArrayIterator::incrementIndex(Long depth) {
    std::vector<Long> prefix;
    while (true) {
        if (depth < 0) {
            hasNext_ = false;
            return;
        }
        // The prefix is current_[0, depth) closed by -1, so getSize answers the size of dimension
        // depth under the outer indices held so far.
        prefix.assign(current_.begin(), current_.begin() + depth);
        prefix.push_back(-1);
        Long size = array_->getSize(context_, prefix.data());
        if (current_[depth] < size - 1) {
            ++current_[depth];
            // A deeper dimension is found at -1, because it was reset when it rolled over, so it
            // starts at 0. Example: rows of sizes 0 and 3 from {0, -1}: row 0 has nothing,
            // dimension 1 resets, dimension 0 moves to 1, and dimension 1 goes to 0, giving {1,
            // 0}.
            if (depth < nDims_ - 1) {
                ++depth;
                continue;
            }
            return;
        }
        if (depth == 0) {
            hasNext_ = false;
            return;
        }
        current_[depth] = -1;
        --depth;
    }
}

Field* FieldArrayIterator::next() {
    if (!hasNext_) throw PlausiException(EXCEPTION_ITERATION_OVERFLOW, "Iterations\374berlauf.");
    // The element is fetched before the indices advance, so the last element is returned in the
    // same call that turns hasNext_ false.
    Field* element = array_->getElement(context_, current_.data());
    incrementIndex(nDims_ - 1);
    return element;
}

// -------------------------------------------------------- ArrayValueIterator

ArrayValueIterator::ArrayValueIterator(RuntimeContext* context) : context_(context) {}

ArrayValueIterator::~ArrayValueIterator() {
    for (auto& entry : iterators_) delete entry.second;
    for (auto& entry : restrictions_) delete entry.second;
}

void ArrayValueIterator::setRestriction(Long dimension, Value* value) {
    // The copy is made before the old restriction is deleted, so passing in the restriction that
    // is already held still works; a NULL value removes the restriction and leaves the default
    // walk over every index.
    Value* copy = value ? value->copy() : nullptr;
    auto it = restrictions_.find(dimension);
    if (it != restrictions_.end()) {
        delete it->second;
        restrictions_.erase(it);
    }
    if (copy) restrictions_[dimension] = copy;
}

// Starts the walk of one dimension over its restriction; a restriction
// without any index ends the whole walk.
void ArrayValueIterator::restartDimension(Long dimension) {
    auto old = iterators_.find(dimension);
    if (old != iterators_.end()) {
        delete old->second;
        iterators_.erase(old);
    }
    // After initialize, restrictions_ has an entry for every dimension. asRange returns a new
    // iterator, which is kept here and deleted when it is replaced or in the destructor.
    ValueIterator* iterator = restrictions_[dimension]->asRange();
    iterators_[dimension] = iterator;
    if (iterator->hasNext()) {
        current_[dimension] = static_cast<Long>(iterator->next()->asInteger());
    } else {
        hasNext_ = false;
    }
}

void ArrayValueIterator::initialize() {
    initialized_ = true;
    nDims_ = Util::getSizeOf(getDimension());
    current_.assign(static_cast<std::size_t>(nDims_) + 1, 0);
    current_[nDims_] = -1;
    for (Long i = 0; i < nDims_; ++i) {
        if (restrictions_.find(i) == restrictions_.end()) {
            // An unrestricted dimension gets the sequence 0, 1, ... up to the largest 32-bit
            // value, and next cuts it at the real size of each sub-array.
            restrictions_[i] = new SequenceRange(context_->createNumberValue(0),
                                                 context_->createNumberValue(1),
                                                 context_->createNumberValue(2147483647));
        }
    }
    // An empty restriction on any dimension stops this loop and leaves the iterator with no
    // elements.
    for (Long i = 0; i < nDims_ && hasNext_; ++i) restartDimension(i);
}

bool ArrayValueIterator::hasNext() {
    if (!initialized_) initialize();
    return hasNext_;
}

Value* ArrayValueIterator::next() {
    if (!initialized_) initialize();
    if (!hasNext_) throw PlausiException(EXCEPTION_ITERATION_OVERFLOW, "Iterations\374berlauf.");
    // The current element's value is read first and returned after the indices have advanced.
    Value* value = getElement(context_, current_.data())->get(context_);
    if (nDims_ == 0) {
        // A scalar has exactly one element.
        hasNext_ = false;
        return value;
    }
    for (Long i = nDims_ - 1; i >= 0; --i) {
        ValueIterator* iterator = iterators_[i];
        if (iterator->hasNext()) {
            Long candidate = static_cast<Long>(iterator->next()->asInteger());
            // Setting current_[i] to -1 turns current_ into the prefix before dimension i, so
            // getSize answers that dimension's size under the outer indices.
            current_[i] = -1;
            Long size = getSize(context_, current_.data());
            // The first candidate at or beyond the size ends this dimension's walk, just as an
            // exhausted restriction does. With a 2 by 2 array and no restrictions, after [0][1]
            // dimension 1 offers 2, which is not below 2, so it restarts at 0 and dimension 0
            // moves to 1, giving [1][0].
            if (candidate < size) {
                current_[i] = candidate;
                return value;
            }
        }
        if (i == 0) {
            hasNext_ = false;
            return value;
        }
        // Dimension i starts over at its restriction's first value, and the loop carries on to
        // dimension i - 1.
        restartDimension(i);
        if (!hasNext_) return value;
    }
    return value;
}

// --------------------------------------------- FieldArrayValueIterator etc.

FieldArrayValueIterator::FieldArrayValueIterator(RuntimeContext* context, FieldArray* array)
    : ArrayValueIterator(context), array_(array) {}

const Long* FieldArrayValueIterator::getDimension() { return array_->getDimension(); }

Long FieldArrayValueIterator::getSize(RuntimeContext* context, const Long* indices) {
    // Sizes come from the current data record, as in FieldArray::getSize.
    return array_->getSizeFor(context->getDataRecord(), indices);
}

Variable* FieldArrayValueIterator::getElement(RuntimeContext* context, const Long* indices) {
    return array_->getElement(context, indices);
}

LocalArrayValueIterator::LocalArrayValueIterator(RuntimeContext* context, LocalArray* array)
    : ArrayValueIterator(context), array_(array) {}

const Long* LocalArrayValueIterator::getDimension() { return array_->getDimension(); }

Long LocalArrayValueIterator::getSize(RuntimeContext* context, const Long* indices) {
    return array_->getSize(context, indices);
}

Variable* LocalArrayValueIterator::getElement(RuntimeContext* context, const Long* indices) {
    return array_->getElement(context, indices);
}

} // namespace rulecore
} // namespace pl
