// Materials: external tables of reference records that rule code could query
// as ranges. The runtime holds the client side only; a host would supply the
// records through a MaterialAccess set on the PlausiContext. No host does in
// this system, so every use ends in type 6 with the material's name.
#pragma once

#include <memory>
#include <vector>

#include "pl/api.h"
#include "pl/range.h"
#include "pl/value.h"

namespace pl {
inline namespace rulecore {

class DataRecord;
class Field;
class MaterialDescriptor;
class RuntimeContext;

// The comparison a filter condition asks of the material access; the runtime
// only stores it.
enum OperatorType : int32_t {
    OT_EQ = 0,
    OT_NE = 1,
    OT_GT = 2,
    OT_GE = 3,
    OT_LT = 4,
    OT_LE = 5,
    OT_CONTAINS = 6
};

class PL_API FilterCondition {
public:
    // Keeps a copy of the comparative value; the field is not owned.
    FilterCondition(Field* field, OperatorType op, Value* comparativeValue);
    ~FilterCondition();
    FilterCondition(const FilterCondition&) = delete;
    FilterCondition& operator=(const FilterCondition&) = delete;

    Field* getField() const { return field_; }
    OperatorType getOperatorType() const { return op_; }
    Value* getComparativeValue() const { return value_; }

private:
    Field* field_;
    OperatorType op_;
    Value* value_;
};

// Indices are 0-based and not checked.
class PL_API RecordFilter {
public:
    RecordFilter() = default;
    ~RecordFilter();
    RecordFilter(const RecordFilter&) = delete;
    RecordFilter& operator=(const RecordFilter&) = delete;

    // Owned from now on.
    void addCondition(FilterCondition* condition) { conditions_.push_back(condition); }
    FilterCondition* getCondition(Long i) const { return conditions_[i]; }
    Long getNumOfConditions() const { return static_cast<Long>(conditions_.size()); }

private:
    std::vector<FilterCondition*> conditions_;
};

// Not owning.
class FieldSet {
public:
    void addField(Field* field) { fields_.push_back(field); }
    Field* getField(Long i) const { return fields_[i]; }
    Long getNumOfFields() const { return static_cast<Long>(fields_.size()); }

private:
    std::vector<Field*> fields_;
};

// Not owning: the records stay the material access's.
class DataRecordSet {
public:
    void addDataRecord(DataRecord* record) { records_.push_back(record); }
    DataRecord* getDataRecord(Long i) const { return records_[i]; }
    Long getNumOfDataRecords() const { return static_cast<Long>(records_.size()); }

private:
    std::vector<DataRecord*> records_;
};

// What a host implements to supply materials.
class MaterialAccess {
public:
    virtual ~MaterialAccess() = default;
    virtual bool isMaterialAvailable(MaterialDescriptor* material) = 0;
    virtual bool containsRecord(MaterialDescriptor* material, RecordFilter* filter,
                                FieldSet* fields, ValueSet* values) = 0;
    // Appends the records that pass the filter to out.
    virtual void readRecords(DataRecordSet* out, MaterialDescriptor* material,
                             RecordFilter* filter, FieldSet* fields) = 0;
};

// The values of the chosen fields in the records that pass the filter.
class PL_API Material : public Range {
public:
    // Takes ownership of filter and field set.
    Material(RuntimeContext* context, MaterialDescriptor* material, RecordFilter* filter,
             FieldSet* fields);
    ~Material() override;
    Material(const Material&) = delete;
    Material& operator=(const Material&) = delete;

    // Conversions are those of the first element; NilValue's when there is none.
    const char* asString() override;
    Integer asInteger() override;
    Real asReal() override;
    bool asBool() override;
    ValueIterator* asRange() override;
    // Shares filter and field set with this material.
    Value* copy() override;

protected:
    // Whether a record with the values of v (one per field) exists.
    bool containsImpl(Value* other) override;

private:
    Material(RuntimeContext* context, MaterialDescriptor* material,
             std::shared_ptr<RecordFilter> filter, std::shared_ptr<FieldSet> fields);
    MaterialAccess* availableAccess();
    Value* firstValue();

    RuntimeContext* context_;
    MaterialDescriptor* material_;
    std::shared_ptr<RecordFilter> filter_;
    std::shared_ptr<FieldSet> fields_;
    Value* first_ = nullptr;
};

// One field of one material record; behaves as the field's value in that
// record, read on first need.
class PL_API MaterialValue : public Value {
public:
    MaterialValue(RuntimeContext* context, Field* field, DataRecord* record);
    ~MaterialValue() override;
    MaterialValue(const MaterialValue&) = delete;
    MaterialValue& operator=(const MaterialValue&) = delete;

    bool isNil() override;
    bool isValid() override;
    bool isRange() override;
    const char* asString() override;
    Integer asInteger() override;
    Real asReal() override;
    bool asBool() override;
    const tm* asDate() override;
    ValueIterator* asRange() override;
    OperatorLevel getOperatorLevel() override;
    // A copy of the inner value, not a MaterialValue.
    Value* copy() override;

protected:
    bool eqImpl(Value* other) override;
    bool neImpl(Value* other) override;
    bool gtImpl(Value* other) override;
    bool geImpl(Value* other) override;
    bool ltImpl(Value* other) override;
    bool leImpl(Value* other) override;
    bool containsImpl(Value* other) override;

private:
    Value* inner();

    RuntimeContext* context_;
    Field* field_;
    DataRecord* record_;
    Value* inner_ = nullptr;
};

} // namespace rulecore
} // namespace pl
