// Variables of rule code: fields of the data record and local values.
//
// A field read never throws for a fault of the data: a missing field reads as
// an InvalidValue, a text that does not convert to the field's type as an
// InconvertibleValue carrying the conversion message.
#pragma once

#include "pl/api.h"
#include "pl/descriptor.h"

namespace pl {
inline namespace rulecore {

class DataRecord;
class RuntimeContext;
class Value;

class PL_API Variable {
public:
    virtual ~Variable() = default;
    // A new value owned by the context's innermost section.
    virtual Value* get(RuntimeContext* context) = 0;
    virtual void set(RuntimeContext* context, Value* value) = 0;
};

// One occurrence of a text element.
class PL_API Field : public FieldDescriptor, public Variable {
public:
    Field(TypeDescriptor* type, FieldDescriptor* parent);

    // Notes the read in the innermost section, then reads the run's record.
    Value* get(RuntimeContext* context) override;
    // Reads the given record without noting an access.
    Value* get(RuntimeContext* context, DataRecord* record);
    // A nil value changes nothing; a value that is not valid removes the
    // stored text; otherwise stores it as the field's type demands.
    void set(RuntimeContext* context, Value* value) override;
};

// The reader a field-check procedure uses: numbers reach the check as the raw
// text the file holds, so the check can test it against the mask itself.
class PL_API FeatureField : public Variable {
public:
    explicit FeatureField(Field* field);
    ~FeatureField() override;

    Value* get(RuntimeContext* context) override;
    void set(RuntimeContext* context, Value* value) override;
    Field* getField() const { return field_; }

private:
    Field* field_;
};

// A value of rule code itself; never NULL, nil until first set.
class PL_API LocalVariable : public Variable {
public:
    LocalVariable();
    // Holds a copy of value.
    explicit LocalVariable(Value* value);
    ~LocalVariable() override;
    LocalVariable(const LocalVariable&) = delete;
    LocalVariable& operator=(const LocalVariable&) = delete;

    // A copy of the held value, owned by the innermost section.
    Value* get(RuntimeContext* context) override;
    // A nil value is ignored; otherwise a copy replaces the held value.
    void set(RuntimeContext* context, Value* value) override;

private:
    Value* value_;
};

} // namespace rulecore
} // namespace pl
