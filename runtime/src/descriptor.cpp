/*
 * Describes a record's schema. TypeDescriptors hold a type's name, dimensions, display name and
 * mask, plus the data set a Mapping assigns to its dotted path; FieldDescriptors chain field
 * instances together with their array indices. A field's path joins each level's topic name and
 * "[i]" indices with dots. Its hash is built level by level with getHashCode's recurrence, each
 * level caching its own part, so changing one level's indices recomputes only that part.
 * getSizeFor takes an array's size from its fixed dimensions, or asks the record holding the field
 * when the size varies.
 */
#include "pl/descriptor.h"

#include <cstdarg>
#include <cstring>

#include "pl/datarecord.h"
#include "pl/exception.h"
#include "pl/util.h"
#include "blocks.h"

namespace pl {
inline namespace rulecore {

namespace {

void copyText(char* buffer, std::size_t bufferSize, const std::string& text) {
    // Does nothing without room; otherwise it truncates to bufferSize - 1 characters and always
    // ends with NUL.
    if (!buffer || bufferSize == 0) return;
    std::size_t n = text.size() < bufferSize - 1 ? text.size() : bufferSize - 1;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

// One step of Util::getHashCode's recurrence.
inline std::uint32_t hashStep(std::uint32_t hash, char c) {
    return 31u * hash + static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
}

// Folds text into hash and factor (31^length) as getHashCode would read it.
void hashText(std::uint32_t& hash, std::uint32_t& factor, const char* text) {
    for (const char* p = text; *p; ++p) {
        hash = hashStep(hash, *p);
        // factor tracks 31^length modulo 2^32, the multiplier that carries an outer part's hash
        // past this text.
        factor *= 31u;
    }
}

// The same for "[index]", the digits as std::to_string writes them.
void hashIndex(std::uint32_t& hash, std::uint32_t& factor, Long index) {
    char digits[16];
    int n = 0;
    // Digits come from the index taken as unsigned 32 bits, which matches std::to_string for 0 up
    // to 2^32 - 1. They are produced last first (120 gives 0, 2, 1) and hashed back to front;
    // "[120]" multiplies factor by 31 five times.
    std::uint32_t rest = static_cast<std::uint32_t>(index);
    do {
        digits[n++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    hash = hashStep(hash, '[');
    factor *= 31u;
    while (n > 0) {
        hash = hashStep(hash, digits[--n]);
        factor *= 31u;
    }
    hash = hashStep(hash, ']');
    factor *= 31u;
}

} // namespace

// Reads n Long variadic arguments and appends -1 as end marker; n below 1 gives an empty list with
// no marker.
std::vector<Long> readIndexList(Long n, va_list args) {
    std::vector<Long> list;
    if (n < 1) return list;
    list.reserve(static_cast<std::size_t>(n) + 1);
    for (Long i = 0; i < n; ++i) list.push_back(va_arg(args, Long));
    list.push_back(-1);
    return list;
}

Mapping::Mapping() = default;
Mapping::~Mapping() = default;

void Mapping::put(const char* key, const char* value) {
    // Entries are keyed by the key's hash alone, so keys with equal hashes share one entry. A null
    // value erases it.
    Long hash = Util::getHashCode(key);
    if (value) {
        entries_[hash] = value;
    } else {
        entries_.erase(hash);
    }
}

const char* Mapping::get(const char* key) const {
    auto it = entries_.find(Util::getHashCode(key));
    // The pointer stays valid until that key's entry is changed or erased.
    return it == entries_.end() ? nullptr : it->second.c_str();
}

TypeDescriptor::TypeDescriptor(TypeDescriptor* parent, Mapping* mapping, const char* name,
                               const char* displayName, FieldType type, const char* mask,
                               Long nDims, ...)
    : parent_(parent), mapping_(mapping), name_(name ? name : ""), type_(type) {
    // The has flags tell a missing display name or mask, which the getters return as null, from an
    // empty one.
    if (displayName) {
        hasDisplay_ = true;
        display_ = displayName;
    }
    if (mask) {
        hasMask_ = true;
        mask_ = mask;
    }
    va_list args;
    va_start(args, nDims);
    dimensions_ = readIndexList(nDims, args);
    va_end(args);
    // An empty mapping names no data set for any path; composing the path
    // would only cost time for every member of every element.
    if (mapping_ && !mapping_->isEmpty()) {
        // The lookup uses the type's dotted name path, e.g. "A.b".
        std::string path = getHierarchy();
        if (const char* dataset = mapping_->get(path.c_str())) {
            hasDataset_ = true;
            dataset_ = dataset;
        }
    }
}

TypeDescriptor::~TypeDescriptor() = default;

const char* TypeDescriptor::getFieldNameDataset() const {
    return hasDataset_ ? dataset_.c_str() : nullptr;
}

const char* TypeDescriptor::getFieldNameDisplay() const {
    return hasDisplay_ ? display_.c_str() : nullptr;
}

const char* TypeDescriptor::getMask() const { return hasMask_ ? mask_.c_str() : nullptr; }

std::string TypeDescriptor::getHierarchy() const {
    std::vector<const TypeDescriptor*> chain;
    // Collected innermost first, then joined from the outermost: a root "A" with child "b" gives
    // "A.b".
    for (const TypeDescriptor* t = this; t; t = t->parent_) chain.push_back(t);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin()) path += '.';
        path += (*it)->name_;
    }
    return path;
}

void TypeDescriptor::getHierarchyAsString(char* buffer, std::size_t bufferSize) const {
    copyText(buffer, bufferSize, getHierarchy());
}

// Field descriptors come from the block allocator, and the sized delete hands the same size back
// to it.
void* FieldDescriptor::operator new(std::size_t size) { return detail::allocateBlock(size); }

void FieldDescriptor::operator delete(void* block, std::size_t size) noexcept {
    detail::releaseBlock(block, size);
}

FieldDescriptor::FieldDescriptor(TypeDescriptor* type, FieldDescriptor* parent)
    : type_(type), parent_(parent) {}

FieldDescriptor::~FieldDescriptor() = default;

void FieldDescriptor::setIndices(const Long* indices) {
    // This level's cached hash part covers its own indices, so it is recomputed; descendants'
    // parts do not include them and stay valid.
    levelHashKnown_ = false;
    indices_.clear();
    Long n = Util::getSizeOf(indices);
    if (n < 1) return;
    indices_.assign(indices, indices + n);
    // Stored with the -1 end marker that getHierarchy and the hash loop stop at; no indices leave
    // the list empty.
    indices_.push_back(-1);
}

const Long* FieldDescriptor::getDimension() const {
    return type_ ? type_->getDimension() : nullptr;
}

std::string FieldDescriptor::getHierarchy() const {
    std::vector<const FieldDescriptor*> chain;
    for (const FieldDescriptor* f = this; f; f = f->parent_) chain.push_back(f);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin()) path += '.';
        const FieldDescriptor* level = *it;
        // Uses the type's topic name, not its name_, plus this level's indices, e.g.
        // "A[1].b[0][2]".
        if (level->type_) path += level->type_->getFieldNameTopic();
        for (Long index : level->indices_) {
            if (index < 0) break;
            path += '[';
            path += std::to_string(index);
            path += ']';
        }
    }
    return path;
}

void FieldDescriptor::getHierarchyAsString(char* buffer, std::size_t bufferSize) const {
    copyText(buffer, bufferSize, getHierarchy());
}

// The hash of a path is the hash of its outer part shifted past the inner
// part plus the inner part's hash, so the levels combine innermost first.
// Only a level's own indices change its part; the cache of each level
// therefore stays valid when an ancestor gets other indices.
Long FieldDescriptor::getHierarchyHashCode() const {
    std::uint32_t hash = 0;
    std::uint32_t shift = 1;
    // Walks outward from this field: hash collects each part times shift, the product of the
    // factors of all inner levels. For levels "A" and ".b", hash = part(.b) + part(A) * 31^2, the
    // recurrence's value for "A.b".
    for (const FieldDescriptor* level = this; level; level = level->parent_) {
        if (!level->levelHashKnown_) {
            std::uint32_t part = 0;
            std::uint32_t factor = 1;
            // The separator belongs to the inner level; the root's part has none.
            if (level->parent_) hashText(part, factor, ".");
            if (level->type_) hashText(part, factor, level->type_->getFieldNameTopic());
            for (Long index : level->indices_) {
                if (index < 0) break;
                hashIndex(part, factor, index);
            }
            level->levelHash_ = part;
            level->levelFactor_ = factor;
            level->levelHashKnown_ = true;
        }
        hash += level->levelHash_ * shift;
        shift *= level->levelFactor_;
    }
    return static_cast<Long>(hash);
}

// Outermost ancestor first; recursion instead of a collected list, because
// every field read passes here.
DataRecord* FieldDescriptor::getSubDataRecordFor(DataRecord* record) const {
    // Gives the record holding this field's values. The parent chain is resolved from the
    // outermost level down, and each level's record is asked for the sub-record of the next
    // parent. A null record at any step gives null.
    if (!parent_ || !record) return record;
    record = parent_->getSubDataRecordFor(record);
    return record ? record->getSubDataRecord(parent_) : nullptr;
}

Long FieldDescriptor::getSizeFor(DataRecord* record, const Long* indices) {
    // With dimensions {3, 0, -1}: no index gives 3, one index asks the holding record for the
    // stored size, two give 1, and three throw.
    const Long* dimensions = getDimension();
    Long k = Util::getSizeOf(indices);
    Long d = Util::getSizeOf(dimensions);
    if (d >= 1 && k < d) {
        // A dimension of 0 is read from the holding record instead of the type.
        if (dimensions[k] != 0) return dimensions[k];
        DataRecord* holder = getSubDataRecordFor(record);
        return holder ? holder->getSize(this, indices) : 0;
    }
    if (k == d) return 1;
    throw PlausiException(EXCEPTION_BAD_ACCESS, "Ung\374ltiger Arrayzugriff.");
}

} // namespace rulecore
} // namespace pl
