#include "pl/array.h"

#include <cstdarg>

#include "pl/context.h"
#include "pl/exception.h"
#include "pl/range.h"
#include "pl/util.h"

namespace pl {

namespace {

// The index list of a varargs call: n indices followed by -1, or none for n
// below 1. A vector, so the list is released also when the call throws.
std::vector<Long> indexList(Long n, va_list args) {
    std::vector<Long> list;
    if (n < 1) return list;
    list.reserve(static_cast<std::size_t>(n) + 1);
    for (Long i = 0; i < n; ++i) list.push_back(va_arg(args, Long));
    list.push_back(-1);
    return list;
}

const Long* listOrNull(const std::vector<Long>& list) { return list.empty() ? nullptr : list.data(); }

[[noreturn]] void throwBadElementAccess() {
    throw PlausiException(EXCEPTION_BAD_ACCESS, "Ungültiger Elementzugriff.");
}

} // namespace

// ---------------------------------------------------------------- FieldArray

FieldArray::FieldArray(TypeDescriptor* type, FieldDescriptor* parent) : FieldDescriptor(type, parent) {}

FieldArray::~FieldArray() {
    for (auto& entry : elements_) delete entry.second;
}

Long FieldArray::getSize(RuntimeContext* context, const Long* indices) {
    return getSizeFor(context->getDataRecord(), indices);
}

Long FieldArray::getSize(RuntimeContext* context, Long n, ...) {
    va_list args;
    va_start(args, n);
    std::vector<Long> list = indexList(n, args);
    va_end(args);
    return getSize(context, listOrNull(list));
}

Field* FieldArray::getElement(RuntimeContext*, const Long* indices) {
    if (!Util::isValidElementAccess(getDimension(), indices)) throwBadElementAccess();
    Long key = Util::getHashCode(indices);
    auto it = elements_.find(key);
    if (it != elements_.end() && it->second) return it->second;
    auto element = std::make_unique<Field>(getTypeDescriptor(), getParent());
    element->setIndices(indices);
    Field* result = element.get();
    elements_[key] = result;
    element.release();
    return result;
}

Field* FieldArray::getElement(RuntimeContext* context, Long n, ...) {
    va_list args;
    va_start(args, n);
    std::vector<Long> list = indexList(n, args);
    va_end(args);
    return getElement(context, listOrNull(list));
}

// ---------------------------------------------------------------- LocalArray

LocalArray::LocalArray(Long nDims, ...) {
    if (nDims >= 1) {
        va_list args;
        va_start(args, nDims);
        dimensions_ = indexList(nDims, args);
        va_end(args);
    }
}

LocalArray::~LocalArray() {
    for (auto& entry : elements_) delete entry.second;
}

Long LocalArray::getSize(RuntimeContext*, const Long* indices) {
    Long k = Util::getSizeOf(indices);
    Long d = Util::getSizeOf(getDimension());
    if (d >= 1 && k < d) return dimensions_[k];
    if (k == d) return 1;
    throw PlausiException(EXCEPTION_BAD_ACCESS, "Ungültiger Arrayzugriff.");
}

Long LocalArray::getSize(RuntimeContext* context, Long n, ...) {
    va_list args;
    va_start(args, n);
    std::vector<Long> list = indexList(n, args);
    va_end(args);
    return getSize(context, listOrNull(list));
}

LocalVariable* LocalArray::getElement(RuntimeContext*, const Long* indices) {
    if (!Util::isValidElementAccess(getDimension(), indices)) throwBadElementAccess();
    Long key = Util::getHashCode(indices);
    auto it = elements_.find(key);
    if (it != elements_.end() && it->second) return it->second;
    auto element = std::make_unique<LocalVariable>();
    LocalVariable* result = element.get();
    elements_[key] = result;
    element.release();
    return result;
}

LocalVariable* LocalArray::getElement(RuntimeContext* context, Long n, ...) {
    va_list args;
    va_start(args, n);
    std::vector<Long> list = indexList(n, args);
    va_end(args);
    return getElement(context, listOrNull(list));
}

// -------------------------------------------------------- FieldArrayIterator

FieldArrayIterator::FieldArrayIterator(RuntimeContext* context, FieldArray* array)
    : context_(context), array_(array), nDims_(Util::getSizeOf(array->getDimension())),
      hasNext_(nDims_ > 0) {
    if (!hasNext_) return;
    current_.assign(static_cast<std::size_t>(nDims_) + 1, 0);
    current_[nDims_ - 1] = -1; // before the first element of the last dimension
    current_[nDims_] = -1;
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
        prefix.assign(current_.begin(), current_.begin() + depth);
        prefix.push_back(-1);
        Long size = array_->getSize(context_, prefix.data());
        if (current_[depth] < size - 1) {
            ++current_[depth];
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
    if (!hasNext_) throw PlausiException(EXCEPTION_ITERATION_OVERFLOW, "Iterationsüberlauf.");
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
            restrictions_[i] = new SequenceRange(context_->createNumberValue(0),
                                                 context_->createNumberValue(1),
                                                 context_->createNumberValue(2147483647));
        }
    }
    for (Long i = 0; i < nDims_ && hasNext_; ++i) restartDimension(i);
}

bool ArrayValueIterator::hasNext() {
    if (!initialized_) initialize();
    return hasNext_;
}

Value* ArrayValueIterator::next() {
    if (!initialized_) initialize();
    if (!hasNext_) throw PlausiException(EXCEPTION_ITERATION_OVERFLOW, "Iterationsüberlauf.");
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
            current_[i] = -1;
            Long size = getSize(context_, current_.data());
            if (candidate < size) {
                current_[i] = candidate;
                return value;
            }
        }
        if (i == 0) {
            hasNext_ = false;
            return value;
        }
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

} // namespace pl
