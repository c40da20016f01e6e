/*
 * Material is a rule-language value backed by the records of a material source. It reads the
 * matching records through the context's MaterialAccess, using its filter and field set. Each
 * field of each record becomes a value made by the context, and the ranges of these values are
 * chained into one iterator. Scalar conversions use the first element, which is read once and kept
 * as an owned copy. MaterialValue reads one field of one record lazily and forwards every Value
 * operation to its own copy of that read.
 */
#include "pl/material.h"

#include <memory>
#include <ostream>

#include "pl/context.h"
#include "pl/exception.h"
#include "pl/field.h"

namespace pl {
inline namespace rulecore {

// ----------------------------------------------------------------- Containers

FilterCondition::FilterCondition(Field* field, OperatorType op, Value* comparativeValue)
    : field_(field), op_(op), value_(comparativeValue ? comparativeValue->copy() : nullptr) {}

FilterCondition::~FilterCondition() { delete value_; }

RecordFilter::~RecordFilter() {
    for (FilterCondition* condition : conditions_) delete condition;
}

// ------------------------------------------------------------------- Material

Material::Material(RuntimeContext* context, MaterialDescriptor* material, RecordFilter* filter,
                   FieldSet* fields)
    : Material(context, material, std::shared_ptr<RecordFilter>(filter),
               std::shared_ptr<FieldSet>(fields)) {}

// Used by copy(): every copy shares the filter and field set, and they are deleted when the last
// copy goes. The raw-pointer constructor hands its arguments to this one, so a Material owns the
// filter and fields it is given.
Material::Material(RuntimeContext* context, MaterialDescriptor* material,
                   std::shared_ptr<RecordFilter> filter, std::shared_ptr<FieldSet> fields)
    : context_(context), material_(material), filter_(std::move(filter)), fields_(std::move(fields)) {}

// first_ is the cached first element (an owned copy or a NilValue), or null if no scalar
// conversion has been asked for yet.
Material::~Material() { delete first_; }

// Every read goes through here. It throws EXCEPTION_MATERIAL_NOT_ACCESSIBLE when the context has
// no access or the access reports the material unavailable. The exception carries the material's
// name, or null when there is no descriptor.
MaterialAccess* Material::availableAccess() {
    MaterialAccess* access = context_->getMaterialAccess();
    if (!access || !access->isMaterialAvailable(material_)) {
        const char* name = material_ ? material_->getMaterialName() : nullptr;
        throw PlausiException(EXCEPTION_MATERIAL_NOT_ACCESSIBLE, name);
    }
    return access;
}

ValueIterator* Material::asRange() {
    MaterialAccess* access = availableAccess();
    DataRecordSet records;
    access->readRecords(&records, material_, filter_.get(), fields_.get());
    Logger* logger = context_->getLogger();
    if (logger->isDebugOn()) {
        // The message is built only when debug output is on.
        logger->debug() << "Material::asRange() => records = " << records.getNumOfDataRecords();
    }
    // Elements run record by record, and within a record field by field. With 2 records and 3
    // fields the order is r0f0, r0f1, r0f2, r1f0, r1f1, r1f2. If a call throws, the unique_ptr
    // frees the chain; the caller owns the released iterator.
    auto chain = std::make_unique<IteratorIterator>();
    for (Long r = 0; r < records.getNumOfDataRecords(); ++r) {
        for (Long f = 0; f < fields_->getNumOfFields(); ++f) {
            Value* value = context_->createMaterialValue(fields_->getField(f), records.getDataRecord(r));
            chain->addIterator(value->asRange());
        }
    }
    return chain.release();
}

Value* Material::firstValue() {
    // The value is computed on the first call only. Later calls return the cached value even if
    // the source's records have since changed.
    if (!first_) {
        std::unique_ptr<ValueIterator> elements(asRange());
        // The element is copied because it belongs to the iterator, which is deleted when this
        // block ends. An empty read gives a NilValue, so the conversions always have an object to
        // ask.
        first_ = elements->hasNext() ? elements->next()->copy() : new NilValue();
    }
    return first_;
}

// All scalar conversions take the first element. For example, records holding 5 and 7 give
// asInteger() == 5.
const char* Material::asString() { return firstValue()->asString(); }
Integer Material::asInteger() { return firstValue()->asInteger(); }
Real Material::asReal() { return firstValue()->asReal(); }
bool Material::asBool() { return firstValue()->asBool(); }

// The copy does not take over first_, so it reads the source again on its first use.
Value* Material::copy() { return new Material(context_, material_, filter_, fields_); }

bool Material::containsImpl(Value* other) {
    ValueSet values;
    std::unique_ptr<ValueIterator> elements(other->asRange());
    while (elements->hasNext()) values.addValue(elements->next());
    // The count check comes before availableAccess(), so a wrong count throws
    // EXCEPTION_INVALID_ARGUMENT even when the material cannot be reached. A material with two
    // fields needs other to yield exactly two elements.
    if (values.getNumOfValues() != fields_->getNumOfFields()) {
        throw PlausiException(EXCEPTION_INVALID_ARGUMENT,
                              "Fehler beim Materialzugriff: Anzahl der Werte stimmt nicht mit der "
                              "Anzahl der Felder \374berein.");
    }
    // The access decides whether a record under the filter has these values for the fields, taken
    // in order.
    return availableAccess()->containsRecord(material_, filter_.get(), fields_.get(), &values);
}

// -------------------------------------------------------------- MaterialValue

MaterialValue::MaterialValue(RuntimeContext* context, Field* field, DataRecord* record)
    : context_(context), field_(field), record_(record) {}

MaterialValue::~MaterialValue() { delete inner_; }

// The read's result belongs to whatever section is innermost now, which may
// end before this value; a copy of it is this value's own.
Value* MaterialValue::inner() {
    // The field is read at most once per MaterialValue; every later call reuses the copy.
    if (!inner_) inner_ = field_->get(context_, record_)->copy();
    return inner_;
}

bool MaterialValue::isNil() { return inner()->isNil(); }
bool MaterialValue::isValid() { return inner()->isValid(); }
bool MaterialValue::isRange() { return inner()->isRange(); }
const char* MaterialValue::asString() { return inner()->asString(); }
Integer MaterialValue::asInteger() { return inner()->asInteger(); }
Real MaterialValue::asReal() { return inner()->asReal(); }
bool MaterialValue::asBool() { return inner()->asBool(); }
const tm* MaterialValue::asDate() { return inner()->asDate(); }
ValueIterator* MaterialValue::asRange() { return inner()->asRange(); }
OperatorLevel MaterialValue::getOperatorLevel() { return inner()->getOperatorLevel(); }
// The result is a copy of the read value, not a MaterialValue, so it no longer refers to the field
// or the record.
Value* MaterialValue::copy() { return inner()->copy(); }

// The comparisons call the inner value's public eq, ne and so on, so the dispatch runs again at
// the read value's own operator level.
bool MaterialValue::eqImpl(Value* other) { return inner()->eq(other); }
bool MaterialValue::neImpl(Value* other) { return inner()->ne(other); }
bool MaterialValue::gtImpl(Value* other) { return inner()->gt(other); }
bool MaterialValue::geImpl(Value* other) { return inner()->ge(other); }
bool MaterialValue::ltImpl(Value* other) { return inner()->lt(other); }
bool MaterialValue::leImpl(Value* other) { return inner()->le(other); }
bool MaterialValue::containsImpl(Value* other) { return inner()->contains(other); }

} // namespace rulecore
} // namespace pl
