// Type and field descriptors: how a rule set names its fields.
//
// A rule set describes its message once as a tree of type descriptors (one per
// declared field, topic or repeated segment) and reaches each occurrence of a
// field through a field descriptor, which adds the occurrence's indices. Three
// path texts come from them:
//   type path      abrz.aba.aba_1          keys field-check procedures and the mapping
//   instance path  abrz[0].aba[0].aba_1    keys the data record
//   count key      abrz[0].aba#            the number of aba segments in abrz[0]
// The check module builds the same texts from the XML elements it reads, so
// their spelling is part of the file format between the two.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "pl/api.h"
#include "pl/types.h"

namespace pl {
inline namespace rulecore {

class DataRecord;

// Type of a field's content. A coded value is plain text to the runtime; the
// rule set checks it against its classification.
enum FieldType : int32_t {
    FT_TEXT = 0,
    FT_BOOL = 1,
    FT_INTEGER = 2,
    FT_DECIMAL = 3,
    FT_DATE = 4,
    FT_CODE = 5,
    FT_TOPIC = 6
};

// Buffer size every caller of getHierarchyAsString provides; a path therefore
// has at most kPathBufferSize - 1 characters.
constexpr std::size_t kPathBufferSize = 1024;

// The index list of a varargs call (a count followed by that many long
// indices): the indices followed by -1, or an empty list for a count below 1.
// A vector, so the list is released also when the call it serves throws.
PL_API std::vector<Long> readIndexList(Long n, va_list args);
// The list's entries, or NULL for an empty list.
inline const Long* indexListOrNull(const std::vector<Long>& list) {
    return list.empty() ? nullptr : list.data();
}

// Name hash of a type path to a data-set name. The rule sets create one empty
// mapping each; nothing fills it, so every data-set name stays NULL.
class PL_API Mapping {
public:
    Mapping();
    ~Mapping();
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;

    // Keeps a copy of the value under the key's hash, replacing an earlier one.
    void put(const char* key, const char* value);
    // True while nothing is stored: a lookup then finds nothing whatever the key.
    bool isEmpty() const { return entries_.empty(); }
    // The text stored under the key's hash, or NULL.
    const char* get(const char* key) const;

private:
    std::map<Long, std::string> entries_;
};

class PL_API TypeDescriptor {
public:
    // nDims long sizes follow nDims; a declared size of 0 means "as many as
    // the data record holds". nDims below 1 declares a single field or topic.
    TypeDescriptor(TypeDescriptor* parent, Mapping* mapping, const char* name,
                   const char* displayName, FieldType type, const char* mask,
                   Long nDims, ...);
    ~TypeDescriptor();
    TypeDescriptor(const TypeDescriptor&) = delete;
    TypeDescriptor& operator=(const TypeDescriptor&) = delete;

    TypeDescriptor* getParent() const { return parent_; }
    Mapping* getMapping() const { return mapping_; }
    const char* getFieldNameTopic() const { return name_.c_str(); }
    const char* getFieldNameDataset() const;
    const char* getFieldNameDisplay() const;
    FieldType getFieldType() const { return type_; }
    const char* getMask() const;
    // Declared sizes ended by -1, or NULL for a single field or topic.
    Long* getDimension() { return dimensions_.empty() ? nullptr : dimensions_.data(); }
    const Long* getDimension() const { return dimensions_.empty() ? nullptr : dimensions_.data(); }

    // Writes the type path into buffer (at most bufferSize - 1 characters).
    void getHierarchyAsString(char* buffer, std::size_t bufferSize = kPathBufferSize) const;
    std::string getHierarchy() const;

private:
    TypeDescriptor* parent_;
    Mapping* mapping_;
    std::string name_;
    bool hasDataset_ = false;
    std::string dataset_;
    bool hasDisplay_ = false;
    std::string display_;
    FieldType type_;
    bool hasMask_ = false;
    std::string mask_;
    std::vector<Long> dimensions_; // empty, or the sizes followed by -1
};

// One occurrence of a declared field, topic or array. Base of Field,
// FieldArray, Topic and the rule sets' topic arrays.
class PL_API FieldDescriptor {
public:
    FieldDescriptor(TypeDescriptor* type, FieldDescriptor* parent);
    virtual ~FieldDescriptor();
    FieldDescriptor(const FieldDescriptor&) = delete;
    FieldDescriptor& operator=(const FieldDescriptor&) = delete;

    // Every element of a segment array brings its own topic and fields, made
    // and deleted together; they come from the same per-thread block lists
    // as the values of rule code (see PlausiObject).
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    // Keeps the entries before the first negative one; an empty or NULL list
    // leaves the descriptor without indices.
    void setIndices(const Long* indices);

    TypeDescriptor* getTypeDescriptor() const { return type_; }
    FieldDescriptor* getParent() const { return parent_; }
    // This occurrence's indices ended by -1, or NULL.
    const Long* getIndices() const { return indices_.empty() ? nullptr : indices_.data(); }
    // The type descriptor's dimension list.
    const Long* getDimension() const;

    // Writes the instance path into buffer (at most bufferSize - 1 characters).
    void getHierarchyAsString(char* buffer, std::size_t bufferSize = kPathBufferSize) const;
    std::string getHierarchy() const;
    // Util::getHashCode of getHierarchy(), without composing the text: every
    // field read keys the record by it, so each level keeps the hash of its
    // own part of the path until its indices change.
    Long getHierarchyHashCode() const;

    // The record holding this descriptor's value: one getSubDataRecord step
    // per ancestor, outermost first.
    DataRecord* getSubDataRecordFor(DataRecord* record) const;
    // Number of elements at the position the leading indices address: the
    // declared size of the next dimension, the record's count when that size
    // is 0, 1 when a single element is addressed. Too many indices throw
    // type 7 "Ungültiger Arrayzugriff.".
    Long getSizeFor(DataRecord* record, const Long* indices);

private:
    TypeDescriptor* type_;
    FieldDescriptor* parent_;
    std::vector<Long> indices_; // empty, or the indices followed by -1
    // This level's part of the instance path (separator, name, indices) as
    // hash and as the factor 31^length that shifts the outer levels' hash
    // past it; valid while levelHashKnown_.
    mutable bool levelHashKnown_ = false;
    mutable std::uint32_t levelHash_ = 0;
    mutable std::uint32_t levelFactor_ = 1;
};

// A describable material (reference data a host could supply). Topic
// implements it; nothing in the system registers a material.
class PL_API MaterialDescriptor {
public:
    virtual const char* getMaterialName() = 0;
    virtual const char* getMaterialNameDataset() = 0;

protected:
    virtual ~MaterialDescriptor() = default;
};

} // namespace rulecore
} // namespace pl
