// The flat data record: every text of a data file under its instance path,
// and every element count under its count key (see descriptor.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "pl/api.h"
#include "pl/descriptor.h"
#include "pl/largeblock.h"
#include "pl/types.h"

namespace pl {
inline namespace rulecore {

class Value;

// What rule code and the check module see of a record. Getters require a
// stored value (ask isEmpty first).
class PL_API DataRecord {
public:
    virtual ~DataRecord() = default;

    // Stored element count of the descriptor's repeated element at the given
    // leading indices; 0 when none is stored.
    virtual Long getSize(FieldDescriptor* field, const Long* indices) = 0;
    virtual bool isEmpty(FieldDescriptor* field) = 0;
    virtual const char* getString(FieldDescriptor* field) = 0;
    // isEmpty and getString in one: the stored text, or NULL when there is
    // none. Field reads ask this; a record that can answer with one look-up
    // overrides it.
    virtual const char* findString(FieldDescriptor* field);
    virtual void setString(FieldDescriptor* field, const char* text) = 0;
    // A hint that the field is about to be read: a record may start fetching
    // what the read will look at. Does nothing unless a record overrides it.
    virtual void prefetch(FieldDescriptor* field);
    virtual Integer getInteger(FieldDescriptor* field) = 0;
    virtual void setInteger(FieldDescriptor* field, Integer number) = 0;
    virtual Real getReal(FieldDescriptor* field) = 0;
    virtual void setReal(FieldDescriptor* field, Real number) = 0;
    virtual void setEmpty(FieldDescriptor* field) = 0;
    // The record that holds the descriptor's children.
    virtual DataRecord* getSubDataRecord(FieldDescriptor* field) = 0;
};

// One table from the name hash of a key text to an owned value: texts as
// StringValue, numbers and counts as NumberValue. Two keys with equal hashes
// are the same key.
class PL_API SimpleDataRecord : public DataRecord {
public:
    SimpleDataRecord();
    ~SimpleDataRecord() override;
    SimpleDataRecord(const SimpleDataRecord&) = delete;
    SimpleDataRecord& operator=(const SimpleDataRecord&) = delete;

    // Keyed by path text (the check module's side).
    void setValue(const char* path, const char* text);
    void setValue(const char* path, Integer number);
    void setValue(const char* path, Real number);
    // Whole numbers of any integer type go to the Integer form, not to Real.
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    void setValue(const char* path, T number) { setValue(path, static_cast<Integer>(number)); }
    // Stores n under path + "#".
    void setSize(const char* path, Long n);
    // The same with the name hash of the path given instead of its text, for
    // a caller that continues the hash of a shared prefix rather than hashing
    // every full path again.
    void setValueForPathHash(Long pathHash, const char* text);
    void setSizeForPathHash(Long pathHash, Long n);
    // The stored value, or NULL.
    Value* getValue(const char* path);

    // Keyed by descriptor (the rule code's side).
    Long getSize(FieldDescriptor* field, const Long* indices) override;
    bool isEmpty(FieldDescriptor* field) override;
    const char* getString(FieldDescriptor* field) override;
    const char* findString(FieldDescriptor* field) override;
    void prefetch(FieldDescriptor* field) override;
    void setString(FieldDescriptor* field, const char* text) override;
    Integer getInteger(FieldDescriptor* field) override;
    void setInteger(FieldDescriptor* field, Integer number) override;
    Real getReal(FieldDescriptor* field) override;
    void setReal(FieldDescriptor* field, Real number) override;
    void setEmpty(FieldDescriptor* field) override;
    DataRecord* getSubDataRecord(FieldDescriptor* field) override;

private:
    // Stores value under key (NULL removes the key) and deletes the value
    // that was there before.
    void setValue(Long key, Value* value);
    Long getKeyAsHashCode(FieldDescriptor* field) const;
    Long getKeyForSizeAsHashCode(FieldDescriptor* field, const Long* indices) const;
    // The value stored under key; throws when there is none.
    Value* storedValue(Long key);

    // Key -> stored datum. Every field read looks a key up, a large file has
    // hundreds of thousands of them, and the record dies with all of them at
    // the end of the check; so the entries stand in a list in the order they
    // came, and an open-addressing table of slots finds them by key.
    //
    // The check module stores one text per text element and one count per
    // element with children, all before the first read. Those are kept
    // compactly, a text as one copy in the record's text store and a count
    // inline in its entry, and are only appended to the list: the table takes
    // them in at the next look-up, in one pass sized once and reading ahead,
    // instead of one jump to a random slot of a growing table per element. A
    // Value for them is made only when someone asks for one (getValue, or a
    // reading that converts), and is then kept in the entry, owned by the
    // record.
    //
    // Rule code reads the fields mostly in the order the file gave them, or
    // one field of every element of a segment in turn, so a look-up first
    // tries the entry after the one found last, then the one found last, then
    // the entry as far on from the last jump as that jump went: a hit there
    // walks the list instead of jumping through the table. Fields that are
    // absent cannot be walked to; a filter of a few bits per key, small
    // enough to stay in the cache, answers most of them without the table.
    class ValueTable {
    public:
        ValueTable();
        ~ValueTable();
        ValueTable(const ValueTable&) = delete;
        ValueTable& operator=(const ValueTable&) = delete;

        // The value stored under key, made on first request from a compact
        // text or count; NULL when the key is absent.
        Value* find(Long key);
        // The stored text, NULL when the key is absent; a compact text
        // without making a value.
        const char* findText(Long key);
        // The stored text when key holds a compact one, else NULL; makes no
        // value, so that a reading that converts the text keeps none.
        const char* findCompactText(Long key);
        bool contains(Long key) { return findEntry(key) != nullptr; }
        // Starts fetching the filter word and the slot a look-up of key reads.
        void prefetch(Long key);
        // The stored count read as an integer; false when the key is absent.
        bool findCount(Long key, Integer& count);
        // Stores value (not NULL) under key and returns the value it
        // replaces, or NULL; the caller deletes that one. Should the table
        // fail to grow, it deletes value and throws.
        Value* put(Long key, Value* value);
        // A compact text or count under key; a value it replaces is deleted
        // by the table.
        void putText(Long key, const char* text);
        void putCount(Long key, Integer count);
        // Removes the key and returns its value (or NULL) for the caller to delete.
        Value* remove(Long key);

    private:
        enum class Kind : std::uint8_t { Removed, Owned, Text, Count };
        struct Slot {
            Long key;
            std::int32_t entry; // index into entries_, -1 for a free slot
        };
        struct Entry {
            Long key;
            Kind kind;
            union {
                const char* text; // Kind::Text, in the text store
                Integer count;    // Kind::Count
                Value* value;     // Kind::Owned
            };
        };
        // The entries in blocks that never move: a large file's hundreds of
        // thousands of entries are written once, not copied on every growth.
        // Each block is twice as long as the one before, so that a small
        // file takes little memory and a large one few blocks.
        class EntryList {
        public:
            std::size_t size() const { return size_; }
            Entry& operator[](std::size_t i) {
                const std::size_t shifted = i + (std::size_t{1} << kFirstBits);
                const int block = (63 - __builtin_clzll(shifted)) - kFirstBits;
                return reinterpret_cast<Entry*>(blocks_[static_cast<std::size_t>(block)].data())
                    [shifted - (std::size_t{1} << (block + kFirstBits))];
            }
            // Room for one more entry, so that append cannot fail.
            void reserveOne();
            Entry& append() { return (*this)[size_++]; }

        private:
            static constexpr int kFirstBits = 12; // the first block holds 4096 entries
            std::vector<LargeBlock> blocks_;
            std::size_t size_ = 0;
            std::size_t capacity_ = 0;
        };
        // Where the search for key starts.
        std::size_t homeOf(Long key) const;
        std::size_t nextSlot(std::size_t slot) const;
        // The slot holding key, or the free slot where it would go.
        std::size_t slotOf(Long key) const;
        // False when the key is surely not in the table.
        bool mayHold(Long key) const;
        void noteInFilter(Long key);
        // A table of slotCount slots holding what this one holds, with a
        // filter to match.
        void resize(std::size_t slotCount);
        // Makes the table big enough for liveKeys keys.
        void reserveSlots(std::size_t liveKeys);
        // Takes the appended entries into the table; the later of two with
        // one key gives its datum to the earlier one and is removed.
        void takeInAppended();
        // The live entry under key, or NULL. A look-up that follows the
        // fields moves the cursor; one for a count does not, so that the
        // count a loop reads on every pass leaves the walk through its
        // elements' fields where it was.
        Entry* findEntry(Long key, bool moveCursor = true);
        Entry* tryCursor(std::size_t index, Long key);
        void noteFound(std::size_t index, bool jumped);
        // The entry for key, new or the one there; the value it held (for
        // the caller to delete) goes to *previous. Grows first, so that a
        // failure leaves the table as it was.
        Entry& place(Long key, Value** previous);
        // An entry appended for key, or the one appended for it shortly
        // before; the caller sets its datum.
        Entry& append(Long key);
        // The entry's value, made from its compact form when it has one.
        Value* valueOf(Entry& entry);
        // A copy of text in the text store, which is released with the table.
        const char* keepText(const char* text);

        LargeBlock slotBlock_;
        Slot* slots_ = nullptr;
        std::size_t slotCount_ = 0;     // at most 3/4 in use
        std::size_t usedSlots_ = 0;
        std::vector<std::uint64_t> filter_; // two bits per key in one word
        int filterShift_ = 64;
        EntryList entries_;
        std::size_t inTable_ = 0;       // entries before this one are in the table
        // Per low bits of a key, the entry appended for it last since the
        // table took entries in (-1: none), so that a count set again and
        // again while its elements are read stays one entry.
        static constexpr std::size_t kRecent = 64;
        std::int32_t recent_[kRecent];
        std::vector<std::int32_t> freeEntries_;
        std::size_t next_ = 0;          // the entry after the one found last
        std::size_t lastJump_ = 0;      // the entry found last other than by walking on
        std::ptrdiff_t jump_ = 0;       // how far that jump went
        // Texts end to end in blocks that never move once handed out, each
        // twice as long as the one before up to 2 MB.
        std::vector<LargeBlock> textBlocks_;
        std::size_t textBlockSize_ = 64 * 1024;
        char* textFree_ = nullptr;
        std::size_t textLeft_ = 0;
    };

    ValueTable values_;
};

} // namespace rulecore
} // namespace pl
