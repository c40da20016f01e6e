#include "pl/datarecord.h"

#include <string>

#include "pl/exception.h"
#include "pl/util.h"
#include "pl/value.h"

namespace pl {

SimpleDataRecord::SimpleDataRecord() = default;

SimpleDataRecord::~SimpleDataRecord() {
    for (auto& entry : values_) delete entry.second;
}

void SimpleDataRecord::setValue(Long key, Value* value) {
    Value* previous = nullptr;
    auto it = values_.find(key);
    if (it != values_.end()) previous = it->second;
    if (value) {
        values_[key] = value;
    } else if (it != values_.end()) {
        values_.erase(it);
    }
    delete previous;
}

void SimpleDataRecord::setValue(const char* path, const char* text) {
    setValue(Util::getHashCode(path), new StringValue(text));
}

void SimpleDataRecord::setValue(const char* path, Integer number) {
    setValue(Util::getHashCode(path), new NumberValue(number));
}

void SimpleDataRecord::setValue(const char* path, Real number) {
    setValue(Util::getHashCode(path), new NumberValue(number));
}

void SimpleDataRecord::setSize(const char* path, Long n) {
    std::string key = path ? path : "";
    key += '#';
    setValue(Util::getHashCode(key.c_str()), new NumberValue(static_cast<Integer>(n)));
}

Value* SimpleDataRecord::getValue(const char* path) {
    auto it = values_.find(Util::getHashCode(path));
    return it == values_.end() ? nullptr : it->second;
}

Long SimpleDataRecord::getKeyAsHashCode(FieldDescriptor* field) const {
    return Util::getHashCode(field->getHierarchy().c_str());
}

Long SimpleDataRecord::getKeyForSizeAsHashCode(FieldDescriptor* field, const Long* indices) const {
    std::string key = field->getHierarchy();
    for (Long i = 0; indices && indices[i] >= 0; ++i) {
        key += '[';
        key += std::to_string(indices[i]);
        key += ']';
    }
    key += '#';
    return Util::getHashCode(key.c_str());
}

Value* SimpleDataRecord::storedValue(Long key) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        throw PlausiException(EXCEPTION_UNSPECIFIED, "Wert konnte nicht ermittelt werden.");
    }
    return it->second;
}

Long SimpleDataRecord::getSize(FieldDescriptor* field, const Long* indices) {
    auto it = values_.find(getKeyForSizeAsHashCode(field, indices));
    if (it == values_.end()) return 0;
    return static_cast<Long>(it->second->asInteger());
}

bool SimpleDataRecord::isEmpty(FieldDescriptor* field) {
    return values_.find(getKeyAsHashCode(field)) == values_.end();
}

const char* SimpleDataRecord::getString(FieldDescriptor* field) {
    return storedValue(getKeyAsHashCode(field))->asString();
}

void SimpleDataRecord::setString(FieldDescriptor* field, const char* text) {
    setValue(getKeyAsHashCode(field), new StringValue(text));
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
