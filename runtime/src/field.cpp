/*
 * Reads and writes rule fields in a data record through a runtime context. Field::get finds the
 * sub-record that holds the field and turns its content into a number, date, text or invalid value
 * by the field's type and mask; a conversion failure becomes an inconvertible value, and any other
 * exception passes on. FeatureField reads numbers from the stored text instead and otherwise
 * defers to its Field. LocalVariable keeps its own copy of a value. Debug entries are composed
 * only when the logger's debug is on.
 */
#include "pl/field.h"

#include <memory>
#include <ostream>

#include "pl/context.h"
#include "pl/datarecord.h"
#include "pl/exception.h"
#include "pl/value.h"

namespace pl {
inline namespace rulecore {

namespace {

// Every read must end with a value; a null result from the context's factories becomes this
// exception.
[[noreturn]] void throwNoValue() {
    throw PlausiException(EXCEPTION_UNSPECIFIED, "Wert konnte nicht ermittelt werden.");
}

// The three debug entries of a field read, composed only when debug is on.
void logEmpty(Logger* logger, const char* reader, const FieldDescriptor* field) {
    if (logger->isDebugOn()) {
        logger->debug() << reader << "::get(" << field->getHierarchy() << ") => empty";
    }
}

void logValue(Logger* logger, const char* reader, const FieldDescriptor* field, const char* text) {
    if (logger->isDebugOn()) {
        logger->debug() << reader << "::get(" << field->getHierarchy() << ") => value = \""
                        << (text ? text : "") << "\"";
    }
}

void logWrongType(Logger* logger, const char* reader, const FieldDescriptor* field,
                  const char* message) {
    if (logger->isDebugOn()) {
        logger->debug() << reader << "::get(" << field->getHierarchy()
                        << ") => wrongType (Exception: " << message << ")";
    }
}

} // namespace

// --------------------------------------------------------------------- Field

Field::Field(TypeDescriptor* type, FieldDescriptor* parent) : FieldDescriptor(type, parent) {}

Value* Field::get(RuntimeContext* context) {
    // Only this overload notes the access on the current section; a read through the overload that
    // takes an explicit record is not noted.
    if (PlausiSection* section = context->getCurrentSection()) section->noteFieldAccess(this);
    return get(context, context->getDataRecord());
}

Value* Field::get(RuntimeContext* context, DataRecord* record) {
    Logger* logger = context->getLogger();
    Value* result = nullptr;
    try {
        // A null holder, meaning no sub-record for this field, reads as empty.
        DataRecord* holder = getSubDataRecordFor(record);
        const TypeDescriptor* type = getTypeDescriptor();
        const char* mask = type ? type->getMask() : nullptr;
        const FieldType fieldType = type ? type->getFieldType() : FT_TEXT;
        // A number without mask is read as a number; everything else as the
        // stored text, found with the same look-up that tells whether the
        // field is there.
        const bool asNumber = !mask && (fieldType == FT_INTEGER || fieldType == FT_DECIMAL);
        const char* text = nullptr;
        bool empty;
        if (!holder) {
            empty = true;
        } else if (asNumber) {
            // isEmpty is asked only for numbers without mask, which are then read with getInteger
            // or getReal, so text stays null for them.
            empty = holder->isEmpty(this);
        } else {
            text = holder->findString(this);
            empty = text == nullptr;
        }
        if (empty) {
            result = context->createInvalidValue();
            logEmpty(logger, "Field", this);
        } else {
            switch (fieldType) {
            case FT_INTEGER:
                // With a mask, the stored text goes to createNumberValue; without one, the stored
                // integer is widened to Real.
                result = mask ? context->createNumberValue(text)
                              : context->createNumberValue(static_cast<Real>(holder->getInteger(this)));
                break;
            case FT_DECIMAL:
                result = mask ? context->createNumberValue(text)
                              : context->createNumberValue(holder->getReal(this));
                break;
            case FT_DATE:
                result = context->createDateValue(text, mask);
                break;
            default:
                result = context->createStringValue(text);
                break;
            }
            if (logger->isDebugOn()) logValue(logger, "Field", this, result->asString());
        }
    } catch (const PlausiException& e) {
        // Only conversion failures become an inconvertible value carrying the exception's message;
        // any other exception leaves get.
        if (e.getType() != EXCEPTION_CONVERSION) throw;
        result = context->createInconvertibleValue(e.getMessage());
        logWrongType(logger, "Field", this, e.getMessage());
    }
    if (!result) throwNoValue();
    return result;
}

void Field::set(RuntimeContext* context, Value* value) {
    // A null or nil value writes nothing and leaves the field as it was, and so does a missing
    // sub-record.
    if (!value || value->isNil()) return;
    DataRecord* holder = getSubDataRecordFor(context->getDataRecord());
    if (!holder) return;
    // An invalid value empties the field rather than writing anything.
    if (!value->isValid()) {
        holder->setEmpty(this);
        return;
    }
    const TypeDescriptor* type = getTypeDescriptor();
    switch (type ? type->getFieldType() : FT_TEXT) {
    case FT_INTEGER:
        holder->setInteger(this, value->asInteger());
        break;
    case FT_DECIMAL:
        holder->setReal(this, value->asReal());
        break;
    case FT_DATE: {
        // Reached only with a type, since a null type selects FT_TEXT; the date is written back as
        // text formatted in the field's mask.
        DateValue formatted(value->asDate(), type->getMask());
        holder->setString(this, formatted.asString());
        break;
    }
    default:
        holder->setString(this, value->asString());
        break;
    }
}

// -------------------------------------------------------------- FeatureField

FeatureField::FeatureField(Field* field) : field_(field) {}

FeatureField::~FeatureField() = default;

Value* FeatureField::get(RuntimeContext* context) {
    const TypeDescriptor* type = field_->getTypeDescriptor();
    FieldType fieldType = type ? type->getFieldType() : FT_TEXT;
    Value* result = nullptr;
    // Numbers are read from the stored text whatever the mask, not through getInteger or getReal;
    // unlike Field::get(context), this path does not note the access on the section.
    if (fieldType == FT_INTEGER || fieldType == FT_DECIMAL) {
        Logger* logger = context->getLogger();
        try {
            DataRecord* holder = field_->getSubDataRecordFor(context->getDataRecord());
            const char* text = holder ? holder->findString(field_) : nullptr;
            if (!text) {
                result = context->createInvalidValue();
                logEmpty(logger, "FeatureField", field_);
            } else {
                result = context->createNumberValue(text);
                logValue(logger, "FeatureField", field_, text);
            }
        } catch (const PlausiException& e) {
            if (e.getType() != EXCEPTION_CONVERSION) throw;
            result = context->createInconvertibleValue(e.getMessage());
            logWrongType(logger, "FeatureField", field_, e.getMessage());
        }
    } else {
        // Other types go through Field::get(context), which does note the access.
        result = field_->get(context);
    }
    if (!result) throwNoValue();
    return result;
}

void FeatureField::set(RuntimeContext* context, Value* value) { field_->set(context, value); }

// ------------------------------------------------------------- LocalVariable

LocalVariable::LocalVariable() : value_(new NilValue()) {}

// Keeps a copy, so the caller keeps its own value; a null value starts the variable as nil.
LocalVariable::LocalVariable(Value* value) : value_(value ? value->copy() : new NilValue()) {}

LocalVariable::~LocalVariable() { delete value_; }

Value* LocalVariable::get(RuntimeContext* context) { return context->createValue(value_); }

void LocalVariable::set(RuntimeContext*, Value* value) {
    // Null and nil leave the old value. The copy is taken before the old one is deleted, so
    // setting a variable to its own value still works.
    if (!value || value->isNil()) return;
    Value* copy = value->copy();
    delete value_;
    value_ = copy;
}

} // namespace rulecore
} // namespace pl
