/*
 * Stores a record's field values in one flat hash table keyed by the 32-bit hash of each field's
 * full path, so every sub-record of a SimpleDataRecord is the record itself. Entries hold one of
 * three kinds: an owned Value, a text copied into block storage, or a count; texts and counts
 * become Value objects only when a caller asks for one. putText and putCount only append entries.
 * The next lookup, put or remove first indexes the pending entries in an open-addressing slot
 * table, where a repeated key overwrites the earlier entry. Lookups try cursor guesses drawn from
 * earlier finds first, then a bit filter, then the slots.
 */
#include "pl/datarecord.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <new>
#include <string>
#include <utility>

#include "pl/exception.h"
#include "pl/util.h"
#include "pl/value.h"

namespace pl {
inline namespace rulecore {

namespace {

// Continues Util::getHashCode's recurrence over more text.
std::uint32_t hashMore(std::uint32_t hash, const char* text) {
    // Characters enter sign-extended, e.g. byte 0xE4 adds -28 modulo 2^32.
    for (const char* p = text; *p; ++p)
        hash = 31u * hash + static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(*p)));
    return hash;
}

} // namespace

// Two lookups: when isEmpty reports the field absent, this gives null instead of calling
// getString. SimpleDataRecord replaces it with a single lookup.
const char* DataRecord::findString(FieldDescriptor* field) {
    return isEmpty(field) ? nullptr : getString(field);
}

// A base record has nothing to fetch ahead; SimpleDataRecord overrides this.
void DataRecord::prefetch(FieldDescriptor*) {}

// ----------------------------------------------------------------- ValueTable

void SimpleDataRecord::ValueTable::EntryList::reserveOne() {
    // Slots name their entry by a 32-bit index.
    if (size_ >= static_cast<std::size_t>(INT32_MAX)) throw std::bad_alloc();
    if (size_ < capacity_) return;
    // Each new block is twice the size of the one before: block n (from zero) holds 2^(kFirstBits
    // + n) entries, so capacity doubles and entries already stored are not copied here.
    const std::size_t length = std::size_t{1} << (kFirstBits + blocks_.size());
    LargeBlock block(length * sizeof(Entry));
    blocks_.push_back(std::move(block));
    capacity_ += length;
}

// -1 marks a recent_ place that names no entry; append tests for it.
SimpleDataRecord::ValueTable::ValueTable() { std::fill(std::begin(recent_), std::end(recent_), -1); }

// Only Owned entries hold a heap Value; texts live in textBlocks_ and counts inline.
SimpleDataRecord::ValueTable::~ValueTable() {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].kind == Kind::Owned) delete entries_[i].value;
    }
}

// Fibonacci hashing: the key times 2^32 / golden ratio, whose top bits then
// pick the slot (the product scaled to the slot count). The name hashes of
// paths that differ in their last characters only differ in their low bits;
// the product spreads them over the table.
std::size_t SimpleDataRecord::ValueTable::homeOf(Long key) const {
    const std::uint32_t spread = static_cast<std::uint32_t>(key) * 0x9E3779B9u;
    // A 32-bit value times slotCount_, shifted right by 32, lies in [0, slotCount_) for any count,
    // power of two or not; e.g. spread 2^31 with 64 slots gives slot 32.
    return static_cast<std::size_t>((static_cast<std::uint64_t>(spread) * slotCount_) >> 32);
}

std::size_t SimpleDataRecord::ValueTable::nextSlot(std::size_t slot) const {
    // Linear probing wraps from the last slot to slot 0.
    return slot + 1 == slotCount_ ? 0 : slot + 1;
}

// Gives the slot holding key, or the empty slot ending its probe run where the key would go. The
// loop ends only because reserveSlots keeps at most 3/4 of the slots used; it needs slotCount_
// above 0.
std::size_t SimpleDataRecord::ValueTable::slotOf(Long key) const {
    std::size_t slot = homeOf(key);
    while (slots_[slot].entry >= 0 && slots_[slot].key != key) slot = nextSlot(slot);
    return slot;
}

namespace {

// A key's filter word (top bits) and its two bits there (middle bits) from
// a second multiplicative hash, independent of the slot's.
struct FilterPlace {
    std::size_t word;
    std::uint64_t bits;
};

// shift is 64 minus log2 of the word count, so mixed >> shift keeps only the top bits and stays
// inside filter_; e.g. 8 words give shift 61 and words 0 to 7. Bits 20-25 and 26-31 of mixed
// choose the two bits, which may coincide.
FilterPlace filterPlaceOf(Long key, int shift) {
    const std::uint64_t mixed = static_cast<std::uint64_t>(static_cast<std::uint32_t>(key)) * 0xC2B2AE3D27D4EB4Full;
    return FilterPlace{static_cast<std::size_t>(mixed >> shift),
                       (std::uint64_t{1} << ((mixed >> 20) & 63)) | (std::uint64_t{1} << ((mixed >> 26) & 63))};
}

// Exact only for powers of two, which is all resize passes: 4 gives 2, 8 gives 3.
int log2Of(std::size_t powerOfTwo) {
    int bits = 0;
    while (powerOfTwo > 1) {
        powerOfTwo /= 2;
        ++bits;
    }
    return bits;
}

} // namespace

// False means the key was not noted since the last resize and so has no slot; true can still be
// wrong. remove does not clear bits, so removed keys can pass as well.
bool SimpleDataRecord::ValueTable::mayHold(Long key) const {
    const FilterPlace place = filterPlaceOf(key, filterShift_);
    return (filter_[place.word] & place.bits) == place.bits;
}

void SimpleDataRecord::ValueTable::noteInFilter(Long key) {
    const FilterPlace place = filterPlaceOf(key, filterShift_);
    filter_[place.word] |= place.bits;
}

// Replaces slots and filter with new ones for slotCount slots and rehashes every live slot;
// entries_ stay as they are. Filter size: 64 slots keep 4 words (256 bits), 100 slots get 8 words
// (512 bits).
void SimpleDataRecord::ValueTable::resize(std::size_t slotCount) {
    // Four to eight filter bits per slot: with the table at most 3/4 full,
    // over five per key, so that about one absent key in ten gets past the
    // filter.
    std::size_t filterWords = 4;
    while (filterWords * 16 < slotCount) filterWords *= 2;
    // Both new arrays are made before anything changes, so a failed allocation leaves the old
    // table in place.
    LargeBlock block(slotCount * sizeof(Slot));
    std::vector<std::uint64_t> filter(filterWords, 0);
    Slot* const larger = reinterpret_cast<Slot*>(block.data());
    std::fill(larger, larger + slotCount, Slot{0, -1});
    // block now owns the old slot memory and frees it only when this function returns, so old
    // stays readable during the rehash.
    std::swap(slotBlock_, block);
    const Slot* const old = slots_;
    const std::size_t oldCount = slotCount_;
    slots_ = larger;
    slotCount_ = slotCount;
    filter_.swap(filter);
    // e.g. 4 words give shift 62: the top 2 bits of the filter hash pick the word.
    filterShift_ = 64 - log2Of(filter_.size());
    // Recounted from the live slots below; the filter is rebuilt from them too, which drops the
    // bits of removed keys.
    usedSlots_ = 0;
    // A key's home moves with the table's size, so this pass writes the new
    // table front to back.
    for (std::size_t i = 0; i < oldCount; ++i) {
        if (old[i].entry < 0) continue;
        slots_[slotOf(old[i].key)] = old[i];
        noteInFilter(old[i].key);
        ++usedSlots_;
    }
}

// Sized to the keys when they come in a burst (the parse's), doubled when
// they come one by one.
void SimpleDataRecord::ValueTable::reserveSlots(std::size_t liveKeys) {
    // Grows once more than 3/4 of the slots would be used. From empty, one key gives max(64, 0, 2)
    // = 64 slots; at 64 slots the 49th key gives max(64, 128, 66) = 128; a burst of 10000 keys
    // into 64 slots gives 13334.
    if (4 * liveKeys <= 3 * slotCount_) return;
    resize(std::max({std::size_t{64}, 2 * slotCount_, liveKeys + liveKeys / 3 + 1}));
}

// Entries from inTable_ on were appended unindexed; they are indexed here in the order they came,
// before any lookup or change relies on the slots.
void SimpleDataRecord::ValueTable::takeInAppended() {
    const std::size_t end = entries_.size();
    if (inTable_ == end) return;
    // Sized for all pending keys at once, so at most one resize happens, and it happens before any
    // slot reference below is taken.
    reserveSlots(usedSlots_ + (end - inTable_));
    // The keys' slots lie all over a table of megabytes: each is fetched a
    // few keys ahead, so that the fetches overlap instead of waiting in turn.
    constexpr std::size_t kAhead = 16;
    for (std::size_t i = inTable_; i < end; ++i) {
        if (i + kAhead < end) {
            const Long ahead = entries_[i + kAhead].key;
            __builtin_prefetch(&slots_[homeOf(ahead)]);
            __builtin_prefetch(&filter_[filterPlaceOf(ahead, filterShift_).word]);
        }
        Entry& entry = entries_[i];
        Slot& slot = slots_[slotOf(entry.key)];
        // A repeated key: the entry that owns the slot takes the newer content, so the later write
        // wins. It keeps its index and so its place in the order, and the appended duplicate is
        // left Removed.
        if (slot.entry >= 0) {
            Entry& held = entries_[static_cast<std::size_t>(slot.entry)];
            if (held.kind == Kind::Owned) delete held.value;
            const Long key = held.key;
            held = entry;
            held.key = key;
            entry.kind = Kind::Removed;
            continue;
        }
        // The index fits in 32 bits because reserveOne stops entries_ before INT32_MAX.
        slot = Slot{entry.key, static_cast<std::int32_t>(i)};
        noteInFilter(entry.key);
        ++usedSlots_;
    }
    inTable_ = end;
    // recent_ may name entries just marked Removed above; if append reused one of those, it would
    // write a value that no slot leads to.
    std::fill(std::begin(recent_), std::end(recent_), -1);
}

// The entry at index counts only if it carries key and is live; an index past the end gives null.
SimpleDataRecord::ValueTable::Entry* SimpleDataRecord::ValueTable::tryCursor(std::size_t index, Long key) {
    if (index >= entries_.size()) return nullptr;
    Entry& entry = entries_[index];
    return entry.key == key && entry.kind != Kind::Removed ? &entry : nullptr;
}

// next_ bets that reads follow stored order. A find that needed a jump also records its distance
// from the previous jump: jumps to 10 and then 25 set jump_ to 15, so the next guess after a miss
// is 40.
void SimpleDataRecord::ValueTable::noteFound(std::size_t index, bool jumped) {
    if (jumped) {
        jump_ = static_cast<std::ptrdiff_t>(index) - static_cast<std::ptrdiff_t>(lastJump_);
        lastJump_ = index;
    }
    next_ = index + 1;
}

// Tries, in turn, the entry after the last find, the last find itself, the predicted next jump,
// then the filter and the slots. With moveCursor false the guesses stay untouched.
SimpleDataRecord::ValueTable::Entry* SimpleDataRecord::ValueTable::findEntry(Long key, bool moveCursor) {
    if (inTable_ < entries_.size()) takeInAppended();
    if (Entry* entry = tryCursor(next_, key)) {
        if (moveCursor) noteFound(next_, false);
        return entry;
    }
    // The field found last, read again.
    if (next_ > 0) {
        if (Entry* entry = tryCursor(next_ - 1, key)) return entry;
    }
    // jump_ may be negative; converting it to size_t wraps, and the sum still equals lastJump_ +
    // jump_. A result outside entries_ fails in tryCursor.
    const std::size_t onward = lastJump_ + static_cast<std::size_t>(jump_);
    if (jump_ != 0) {
        if (Entry* entry = tryCursor(onward, key)) {
            if (moveCursor) noteFound(onward, true);
            return entry;
        }
    }
    if (slotCount_ == 0 || !mayHold(key)) return nullptr;
    const Slot& slot = slots_[slotOf(key)];
    // A used slot always names a live entry, because remove clears the slot when it marks its
    // entry Removed.
    if (slot.entry < 0) return nullptr;
    const std::size_t index = static_cast<std::size_t>(slot.entry);
    if (moveCursor) noteFound(index, true);
    return &entries_[index];
}

void SimpleDataRecord::ValueTable::prefetch(Long key) {
    // While entries are pending, the next lookup's takeInAppended may resize, and addresses
    // fetched now would be stale. Without a table there is nothing to fetch.
    if (inTable_ < entries_.size() || slotCount_ == 0) return;
    __builtin_prefetch(&filter_[filterPlaceOf(key, filterShift_).word]);
    __builtin_prefetch(&slots_[homeOf(key)]);
}

// A Text or Count entry becomes an owned Value on first request and stays one; after that
// findCompactText no longer returns the text for that key.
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
    // Text comes straight from block storage without making a Value. Other kinds go through
    // valueOf, which turns a Count entry into a NumberValue for good.
    return entry->kind == Kind::Text ? entry->text : valueOf(*entry)->asString();
}

const char* SimpleDataRecord::ValueTable::findCompactText(Long key) {
    Entry* entry = findEntry(key);
    // Null for absent keys and for every non-Text entry, so callers can fall back without forcing
    // a conversion.
    return entry && entry->kind == Kind::Text ? entry->text : nullptr;
}

bool SimpleDataRecord::ValueTable::findCount(Long key, Integer& count) {
    // Reading a size leaves the read cursor where field reads put it.
    Entry* entry = findEntry(key, false);
    if (!entry) return false;
    count = entry->kind == Kind::Count ? entry->count : valueOf(*entry)->asInteger();
    return true;
}

// Copies text and its NUL into block storage that lives as long as the table. With a 4096-byte
// block size, for example, a 2000-byte text exceeds a quarter and gets an exact-size block.
const char* SimpleDataRecord::ValueTable::keepText(const char* text) {
    const std::size_t size = std::strlen(text) + 1;
    if (size > textLeft_) {
        // A long text gets a block of its own; the current one stays in use.
        if (size > textBlockSize_ / 4) {
            LargeBlock own(size);
            std::memcpy(own.data(), text, size);
            textBlocks_.push_back(std::move(own));
            return textBlocks_.back().data();
        }
        // Whatever was left in the previous block goes unused. Each new block doubles the size for
        // the next one until the size reaches 2 MiB.
        LargeBlock block(textBlockSize_);
        textBlocks_.push_back(std::move(block));
        textFree_ = textBlocks_.back().data();
        textLeft_ = textBlockSize_;
        constexpr std::size_t kLargestBlock = std::size_t{2} << 20;
        if (textBlockSize_ < kLargestBlock) textBlockSize_ *= 2;
    }
    char* copy = textFree_;
    std::memcpy(copy, text, size);
    textFree_ += size;
    textLeft_ -= size;
    return copy;
}

// Gives the existing entry for key or a new indexed one; *previous receives an Owned value being
// replaced, for the caller to delete. Indexing, growing the slots and reserving an entry all come
// before the slot reference is taken, because a resize moves the slots.
SimpleDataRecord::ValueTable::Entry& SimpleDataRecord::ValueTable::place(Long key, Value** previous) {
    takeInAppended();
    reserveSlots(usedSlots_ + 1);
    if (freeEntries_.empty()) entries_.reserveOne();
    *previous = nullptr;
    Slot& slot = slots_[slotOf(key)];
    // An existing Text or Count entry leaves *previous null; its text stays in block storage.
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
        // The new entry is indexed at once, so inTable_ moves past it; takeInAppended has just
        // emptied the pending range.
        inTable_ = entries_.size();
    }
    slot = Slot{key, entry};
    noteInFilter(key);
    ++usedSlots_;
    Entry& placed = entries_[static_cast<std::size_t>(entry)];
    placed.key = key;
    return placed;
}

// Appends an unindexed entry for putText and putCount. A key written again before the next
// takeInAppended, and still in its recent_ place (key modulo kRecent), reuses its entry instead of
// adding a duplicate. recent_ only names entries appended since then, which are Text or Count.
SimpleDataRecord::ValueTable::Entry& SimpleDataRecord::ValueTable::append(Long key) {
    std::int32_t& recent = recent_[static_cast<std::uint32_t>(key) % kRecent];
    if (recent >= 0) {
        Entry& entry = entries_[static_cast<std::size_t>(recent)];
        if (entry.key == key) return entry;
    }
    entries_.reserveOne();
    const std::size_t index = entries_.size();
    Entry& entry = entries_.append();
    entry.key = key;
    // Placeholder kind until putText or putCount sets the real one.
    entry.kind = Kind::Removed;
    recent = static_cast<std::int32_t>(index);
    return entry;
}

// Takes ownership of value, deleting it if placing throws. Returns the Owned value it replaced, or
// null.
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

void SimpleDataRecord::ValueTable::putText(Long key, const char* text) {
    // The copy is made first, so a failed allocation appends nothing.
    const char* kept = keepText(text);
    Entry& entry = append(key);
    entry.kind = Kind::Text;
    entry.text = kept;
}

void SimpleDataRecord::ValueTable::putCount(Long key, Integer count) {
    Entry& entry = append(key);
    entry.kind = Kind::Count;
    entry.count = count;
}

// Backward-shift deletion: the entries after the freed slot that would have
// been found at or before it move up, so that no search stops early.
Value* SimpleDataRecord::ValueTable::remove(Long key) {
    // Pending entries are indexed first, so a key just written by putText is found and removed
    // too.
    takeInAppended();
    if (slotCount_ == 0) return nullptr;
    std::size_t hole = slotOf(key);
    if (slots_[hole].entry < 0) return nullptr;
    const std::int32_t entry = slots_[hole].entry;
    Entry& removed = entries_[static_cast<std::size_t>(entry)];
    // Only an Owned value goes back to the caller for deletion; text stays in block storage.
    Value* value = removed.kind == Kind::Owned ? removed.value : nullptr;
    removed.kind = Kind::Removed;
    try {
        freeEntries_.push_back(entry);
    } catch (...) {
        // The entry stays unused; only its place is lost.
    }
    for (std::size_t next = nextSlot(hole); slots_[next].entry >= 0; next = nextSlot(next)) {
        const std::size_t home = homeOf(slots_[next].key);
        // Moves when its home is not within (hole, next], cyclically.
        const bool between = hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
        // e.g. with 8 slots, hole 6 and next 1 after wrapping: an entry homed at 7 lies within (6,
        // 1] and stays, while one homed at 5 moves into slot 6.
        if (!between) {
            slots_[hole] = slots_[next];
            hole = next;
        }
    }
    // The final hole ends the run, so a probe stops here as it would have before the key went in.
    slots_[hole] = Slot{0, -1};
    --usedSlots_;
    return value;
}

// ----------------------------------------------------------- SimpleDataRecord

SimpleDataRecord::SimpleDataRecord() = default;

SimpleDataRecord::~SimpleDataRecord() = default;

void SimpleDataRecord::setValue(Long key, Value* value) {
    // A null value removes the key; either way the replaced or removed Owned value is deleted
    // here.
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
    // A null text is stored as the empty string, so the field still counts as set.
    values_.putText(pathHash, text ? text : "");
}

void SimpleDataRecord::setSizeForPathHash(Long pathHash, Long n) {
    // Continues the path's hash with "#", the same way getKeyForSizeAsHashCode builds its keys, so
    // a size set by path is found by field.
    const std::uint32_t key = hashMore(static_cast<std::uint32_t>(pathHash), "#");
    values_.putCount(static_cast<Long>(key), static_cast<Integer>(n));
}

Value* SimpleDataRecord::getValue(const char* path) { return values_.find(Util::getHashCode(path)); }

Long SimpleDataRecord::getKeyAsHashCode(FieldDescriptor* field) const {
    return field->getHierarchyHashCode();
}

// The hash of the instance path, the "[i]" of each index and "#", continued
// from the descriptor's path hash instead of composed as text.
Long SimpleDataRecord::getKeyForSizeAsHashCode(FieldDescriptor* field, const Long* indices) const {
    std::uint32_t hash = static_cast<std::uint32_t>(field->getHierarchyHashCode());
    // indices end at the first negative value, and null indices add nothing. For example, {1, 0,
    // -1} continues the hash with "[1]", "[0]" and then "#".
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
    // A size never set reads as 0.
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

// One lookup instead of the base class's isEmpty and getString pair.
const char* SimpleDataRecord::findString(FieldDescriptor* field) {
    return values_.findText(getKeyAsHashCode(field));
}

void SimpleDataRecord::prefetch(FieldDescriptor* field) { values_.prefetch(getKeyAsHashCode(field)); }

void SimpleDataRecord::setString(FieldDescriptor* field, const char* text) {
    setValueForPathHash(getKeyAsHashCode(field), text);
}

// A stored text converts as its StringValue would, without one being made
// and kept for it.
Integer SimpleDataRecord::getInteger(FieldDescriptor* field) {
    const Long key = getKeyAsHashCode(field);
    if (const char* text = values_.findCompactText(key)) return Util::stringToInteger(text, nullptr);
    // Non-text entries and missing fields go through storedValue, which throws when the key is
    // absent.
    return storedValue(key)->asInteger();
}

void SimpleDataRecord::setInteger(FieldDescriptor* field, Integer number) {
    setValue(getKeyAsHashCode(field), new NumberValue(number));
}

Real SimpleDataRecord::getReal(FieldDescriptor* field) {
    const Long key = getKeyAsHashCode(field);
    if (const char* text = values_.findCompactText(key)) return Util::stringToReal(text, nullptr);
    return storedValue(key)->asReal();
}

void SimpleDataRecord::setReal(FieldDescriptor* field, Real number) {
    setValue(getKeyAsHashCode(field), new NumberValue(number));
}

void SimpleDataRecord::setEmpty(FieldDescriptor* field) {
    // A null value makes setValue remove the key.
    setValue(getKeyAsHashCode(field), nullptr);
}

// All fields share this one table under full-path hashes, so every sub-record is the record
// itself.
DataRecord* SimpleDataRecord::getSubDataRecord(FieldDescriptor*) { return this; }

} // namespace rulecore
} // namespace pl
