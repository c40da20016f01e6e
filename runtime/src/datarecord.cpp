#include "pl/datarecord.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "pl/exception.h"
#include "pl/util.h"
#include "pl/value.h"

namespace pl {

namespace {

// Continues Util::getHashCode's recurrence over more text.
std::uint32_t hashMore(std::uint32_t hash, const char* text) {
    for (const char* p = text; *p; ++p)
        hash = 31u * hash + static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(*p)));
    return hash;
}

} // namespace

const char* DataRecord::findString(FieldDescriptor* field) {
    return isEmpty(field) ? nullptr : getString(field);
}

// ----------------------------------------------------------------- ValueTable

void SimpleDataRecord::ValueTable::EntryList::reserveOne() {
    if (size_ < blocks_.size() * kBlock) return;
    std::unique_ptr<Entry[]> block(new Entry[kBlock]);
    blocks_.push_back(std::move(block));
}

SimpleDataRecord::ValueTable::~ValueTable() {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].kind == Kind::Owned) delete entries_[i].value;
    }
}

// Fibonacci hashing: the top bits of the key times 2^64 / golden ratio. The
// name hashes of paths that differ in their last characters only differ in
// their low bits; the product spreads them over the table.
std::size_t SimpleDataRecord::ValueTable::homeOf(Long key) const {
    return static_cast<std::size_t>(
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(key)) * 0x9E3779B97F4A7C15ull) >> shift_);
}

std::size_t SimpleDataRecord::ValueTable::slotOf(Long key) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = homeOf(key);
    while (slots_[slot].entry >= 0 && slots_[slot].key != key) slot = (slot + 1) & mask;
    return slot;
}

SimpleDataRecord::ValueTable::Entry* SimpleDataRecord::ValueTable::findEntry(Long key, bool moveCursor) {
    if (next_ < entries_.size()) {
        Entry& guess = entries_[next_];
        if (guess.key == key && guess.kind != Kind::Removed) {
            ++next_;
            return &guess;
        }
    }
    // The field found last, read again.
    if (next_ > 0 && next_ <= entries_.size()) {
        Entry& last = entries_[next_ - 1];
        if (last.key == key && last.kind != Kind::Removed) return &last;
    }
    if (slots_.empty()) return nullptr;
    const Slot& slot = slots_[slotOf(key)];
    if (slot.entry < 0) return nullptr;
    if (moveCursor) next_ = static_cast<std::size_t>(slot.entry) + 1;
    return &entries_[static_cast<std::size_t>(slot.entry)];
}

Value* SimpleDataRecord::ValueTable::valueOf(Entry& entry) {
    if (entry.kind == Kind::Text) {
        entry.value = new StringValue(entry.text);
        entry.kind = Kind::Owned;
    } else if (entry.kind == Kind::Count) {
        entry.value = new NumberValue(entry.count);
        entry.kind = Kind::Owned;
    }
    return entry.value;
}

Value* SimpleDataRecord::ValueTable::find(Long key) {
    Entry* entry = findEntry(key);
    return entry ? valueOf(*entry) : nullptr;
}

const char* SimpleDataRecord::ValueTable::findText(Long key) {
    Entry* entry = findEntry(key);
    if (!entry) return nullptr;
    return entry->kind == Kind::Text ? entry->text : valueOf(*entry)->asString();
}

bool SimpleDataRecord::ValueTable::findCount(Long key, Integer& count) {
    Entry* entry = findEntry(key, false);
    if (!entry) return false;
    count = entry->kind == Kind::Count ? entry->count : valueOf(*entry)->asInteger();
    return true;
}

const char* SimpleDataRecord::ValueTable::keepText(const char* text) {
    const std::size_t size = std::strlen(text) + 1;
    if (size > textLeft_) {
        constexpr std::size_t kBlock = 64 * 1024;
        const std::size_t blockSize = size > kBlock / 4 ? size : kBlock;
        std::unique_ptr<char[]> block(new char[blockSize]);
        textBlocks_.push_back(std::move(block));
        textFree_ = textBlocks_.back().get();
        textLeft_ = blockSize;
    }
    char* copy = textFree_;
    std::memcpy(copy, text, size);
    textFree_ += size;
    textLeft_ -= size;
    return copy;
}

void SimpleDataRecord::ValueTable::grow() {
    std::vector<Slot> larger(slots_.empty() ? 64 : slots_.size() * 2, Slot{0, -1});
    slots_.swap(larger);
    shift_ = 64;
    for (std::size_t size = slots_.size(); size > 1; size /= 2) --shift_;
    usedSlots_ = 0;
    for (const Slot& old : larger) {
        if (old.entry < 0) continue;
        slots_[slotOf(old.key)] = old;
        ++usedSlots_;
    }
}

SimpleDataRecord::ValueTable::Entry& SimpleDataRecord::ValueTable::place(Long key, Value** previous) {
    if (2 * (usedSlots_ + 1) > slots_.size()) grow();
    if (freeEntries_.empty()) entries_.reserveOne();
    *previous = nullptr;
    Slot& slot = slots_[slotOf(key)];
    if (slot.entry >= 0) {
        Entry& held = entries_[static_cast<std::size_t>(slot.entry)];
        if (held.kind == Kind::Owned) *previous = held.value;
        return held;
    }
    std::int32_t entry;
    if (!freeEntries_.empty()) {
        entry = freeEntries_.back();
        freeEntries_.pop_back();
    } else {
        entry = static_cast<std::int32_t>(entries_.size());
        entries_.append();
    }
    slot = Slot{key, entry};
    ++usedSlots_;
    Entry& placed = entries_[static_cast<std::size_t>(entry)];
    placed.key = key;
    return placed;
}

Value* SimpleDataRecord::ValueTable::put(Long key, Value* value) {
    Value* previous;
    try {
        Entry& entry = place(key, &previous);
        entry.kind = Kind::Owned;
        entry.value = value;
    } catch (...) {
        delete value;
        throw;
    }
    return previous;
}

Value* SimpleDataRecord::ValueTable::putText(Long key, const char* text) {
    const char* kept = keepText(text);
    Value* previous;
    Entry& entry = place(key, &previous);
    entry.kind = Kind::Text;
    entry.text = kept;
    return previous;
}

Value* SimpleDataRecord::ValueTable::putCount(Long key, Integer count) {
    Value* previous;
    Entry& entry = place(key, &previous);
    entry.kind = Kind::Count;
    entry.count = count;
    return previous;
}

// Backward-shift deletion: the entries after the freed slot that would have
// been found at or before it move up, so that no search stops early.
Value* SimpleDataRecord::ValueTable::remove(Long key) {
    if (slots_.empty()) return nullptr;
    const std::size_t mask = slots_.size() - 1;
    std::size_t hole = slotOf(key);
    if (slots_[hole].entry < 0) return nullptr;
    const std::int32_t entry = slots_[hole].entry;
    Entry& removed = entries_[static_cast<std::size_t>(entry)];
    Value* value = removed.kind == Kind::Owned ? removed.value : nullptr;
    removed.kind = Kind::Removed;
    try {
        freeEntries_.push_back(entry);
    } catch (...) {
        // The entry stays unused; only its place is lost.
    }
    for (std::size_t next = (hole + 1) & mask; slots_[next].entry >= 0; next = (next + 1) & mask) {
        const std::size_t home = homeOf(slots_[next].key);
        // Moves when its home is not within (hole, next], cyclically.
        const bool between = hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
        if (!between) {
            slots_[hole] = slots_[next];
            hole = next;
        }
    }
    slots_[hole] = Slot{0, -1};
    --usedSlots_;
    return value;
}

// ----------------------------------------------------------- SimpleDataRecord

SimpleDataRecord::SimpleDataRecord() = default;

SimpleDataRecord::~SimpleDataRecord() = default;

void SimpleDataRecord::setValue(Long key, Value* value) {
    Value* previous = value ? values_.put(key, value) : values_.remove(key);
    delete previous;
}

void SimpleDataRecord::setValue(const char* path, const char* text) {
    setValueForPathHash(Util::getHashCode(path), text);
}

void SimpleDataRecord::setValue(const char* path, Integer number) {
    setValue(Util::getHashCode(path), new NumberValue(number));
}

void SimpleDataRecord::setValue(const char* path, Real number) {
    setValue(Util::getHashCode(path), new NumberValue(number));
}

void SimpleDataRecord::setSize(const char* path, Long n) {
    setSizeForPathHash(Util::getHashCode(path), n);
}

void SimpleDataRecord::setValueForPathHash(Long pathHash, const char* text) {
    delete values_.putText(pathHash, text ? text : "");
}

void SimpleDataRecord::setSizeForPathHash(Long pathHash, Long n) {
    const std::uint32_t key = hashMore(static_cast<std::uint32_t>(pathHash), "#");
    delete values_.putCount(static_cast<Long>(key), static_cast<Integer>(n));
}

Value* SimpleDataRecord::getValue(const char* path) { return values_.find(Util::getHashCode(path)); }

Long SimpleDataRecord::getKeyAsHashCode(FieldDescriptor* field) const {
    return field->getHierarchyHashCode();
}

// The hash of the instance path, the "[i]" of each index and "#", continued
// from the descriptor's path hash instead of composed as text.
Long SimpleDataRecord::getKeyForSizeAsHashCode(FieldDescriptor* field, const Long* indices) const {
    std::uint32_t hash = static_cast<std::uint32_t>(field->getHierarchyHashCode());
    for (Long i = 0; indices && indices[i] >= 0; ++i) {
        hash = hashMore(hash, "[");
        hash = hashMore(hash, std::to_string(indices[i]).c_str());
        hash = hashMore(hash, "]");
    }
    return static_cast<Long>(hashMore(hash, "#"));
}

Value* SimpleDataRecord::storedValue(Long key) {
    Value* value = values_.find(key);
    if (!value) {
        throw PlausiException(EXCEPTION_UNSPECIFIED, "Wert konnte nicht ermittelt werden.");
    }
    return value;
}

Long SimpleDataRecord::getSize(FieldDescriptor* field, const Long* indices) {
    Integer count = 0;
    if (!values_.findCount(getKeyForSizeAsHashCode(field, indices), count)) return 0;
    return static_cast<Long>(count);
}

bool SimpleDataRecord::isEmpty(FieldDescriptor* field) {
    return !values_.contains(getKeyAsHashCode(field));
}

const char* SimpleDataRecord::getString(FieldDescriptor* field) {
    const char* text = values_.findText(getKeyAsHashCode(field));
    if (!text) throw PlausiException(EXCEPTION_UNSPECIFIED, "Wert konnte nicht ermittelt werden.");
    return text;
}

const char* SimpleDataRecord::findString(FieldDescriptor* field) {
    return values_.findText(getKeyAsHashCode(field));
}

void SimpleDataRecord::setString(FieldDescriptor* field, const char* text) {
    setValueForPathHash(getKeyAsHashCode(field), text);
}

Integer SimpleDataRecord::getInteger(FieldDescriptor* field) {
    return storedValue(getKeyAsHashCode(field))->asInteger();
}

void SimpleDataRecord::setInteger(FieldDescriptor* field, Integer number) {
    setValue(getKeyAsHashCode(field), new NumberValue(number));
}

Real SimpleDataRecord::getReal(FieldDescriptor* field) {
    return storedValue(getKeyAsHashCode(field))->asReal();
}

void SimpleDataRecord::setReal(FieldDescriptor* field, Real number) {
    setValue(getKeyAsHashCode(field), new NumberValue(number));
}

void SimpleDataRecord::setEmpty(FieldDescriptor* field) {
    setValue(getKeyAsHashCode(field), nullptr);
}

DataRecord* SimpleDataRecord::getSubDataRecord(FieldDescriptor*) { return this; }

} // namespace pl
