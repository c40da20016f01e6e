#include "pl/descriptor.h"

#include <cstdarg>
#include <cstring>

#include "pl/datarecord.h"
#include "pl/exception.h"
#include "pl/util.h"

namespace pl {

namespace {

void copyText(char* buffer, std::size_t bufferSize, const std::string& text) {
    if (!buffer || bufferSize == 0) return;
    std::size_t n = text.size() < bufferSize - 1 ? text.size() : bufferSize - 1;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

} // namespace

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
    Long hash = Util::getHashCode(key);
    if (value) {
        entries_[hash] = value;
    } else {
        entries_.erase(hash);
    }
}

const char* Mapping::get(const char* key) const {
    auto it = entries_.find(Util::getHashCode(key));
    return it == entries_.end() ? nullptr : it->second.c_str();
}

TypeDescriptor::TypeDescriptor(TypeDescriptor* parent, Mapping* mapping, const char* name,
                               const char* displayName, FieldType type, const char* mask,
                               Long nDims, ...)
    : parent_(parent), mapping_(mapping), name_(name ? name : ""), type_(type) {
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
    if (mapping_) {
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

FieldDescriptor::FieldDescriptor(TypeDescriptor* type, FieldDescriptor* parent)
    : type_(type), parent_(parent) {}

FieldDescriptor::~FieldDescriptor() = default;

void FieldDescriptor::setIndices(const Long* indices) {
    indices_.clear();
    Long n = Util::getSizeOf(indices);
    if (n < 1) return;
    indices_.assign(indices, indices + n);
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

DataRecord* FieldDescriptor::getSubDataRecordFor(DataRecord* record) const {
    std::vector<FieldDescriptor*> ancestors;
    for (FieldDescriptor* f = parent_; f; f = f->parent_) ancestors.push_back(f);
    for (auto it = ancestors.rbegin(); it != ancestors.rend() && record; ++it) {
        record = record->getSubDataRecord(*it);
    }
    return record;
}

Long FieldDescriptor::getSizeFor(DataRecord* record, const Long* indices) {
    const Long* dimensions = getDimension();
    Long k = Util::getSizeOf(indices);
    Long d = Util::getSizeOf(dimensions);
    if (d >= 1 && k < d) {
        if (dimensions[k] != 0) return dimensions[k];
        DataRecord* holder = getSubDataRecordFor(record);
        return holder ? holder->getSize(this, indices) : 0;
    }
    if (k == d) return 1;
    throw PlausiException(EXCEPTION_BAD_ACCESS, "Ungültiger Arrayzugriff.");
}

} // namespace pl
