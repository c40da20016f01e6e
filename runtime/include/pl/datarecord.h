// The flat data record: every text of a data file under its instance path,
// and every element count under its count key (see descriptor.h).
#pragma once

#include <map>
#include <type_traits>

#include "pl/descriptor.h"
#include "pl/types.h"

namespace pl {

class Value;

// What rule code and the check module see of a record. Getters require a
// stored value (ask isEmpty first).
class DataRecord {
public:
    virtual ~DataRecord() = default;

    // Stored element count of the descriptor's repeated element at the given
    // leading indices; 0 when none is stored.
    virtual Long getSize(FieldDescriptor* field, const Long* indices) = 0;
    virtual bool isEmpty(FieldDescriptor* field) = 0;
    virtual const char* getString(FieldDescriptor* field) = 0;
    virtual void setString(FieldDescriptor* field, const char* text) = 0;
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
class SimpleDataRecord : public DataRecord {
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
    // The stored value, or NULL.
    Value* getValue(const char* path);

    // Keyed by descriptor (the rule code's side).
    Long getSize(FieldDescriptor* field, const Long* indices) override;
    bool isEmpty(FieldDescriptor* field) override;
    const char* getString(FieldDescriptor* field) override;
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
    Value* storedValue(Long key) const;

    std::map<Long, Value*> values_;
};

} // namespace pl
