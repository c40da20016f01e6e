// Topics (groups of fields: a segment, the message body, the header) and the
// topic-array template the rule sets instantiate for every repeated element.
#pragma once

#include <cstdarg>
#include <map>
#include <string>
#include <vector>

#include "pl/api.h"
#include "pl/descriptor.h"
#include "pl/elementcache.h"

namespace pl {
inline namespace rulecore {

class Field;
class RuntimeContext;

class PL_API Topic : public FieldDescriptor, public MaterialDescriptor {
public:
    Topic(TypeDescriptor* type, FieldDescriptor* parent);
    // Deletes every child's type descriptor and then the child.
    ~Topic() override;

    // A new object of the same generated class over the same type descriptor
    // and parent, without indices.
    virtual Topic* clone() = 0;

    const char* getMaterialName() override;
    const char* getMaterialNameDataset() override;
    // Keep a copy; NULL leaves the text as it was.
    void setMaterialName(const char* name);
    void setMaterialNameDataset(const char* name);

    // Resolves a path such as abrz[0].aba[1].aba_1 from this topic. A
    // component without index text takes index 0 in every dimension of an
    // array. Throws type 9 for a NULL path, type 5 with the name for an
    // unknown child, type 7 for an index on a child that is no array.
    Field* getField(RuntimeContext* context, const char* path);

protected:
    // Registers a child (field, field array, topic array or topic) under its
    // name's hash; the topic owns it and its type descriptor from now on. A
    // child registered before under the same hash leaves the table but is
    // still deleted with the topic.
    void setField(const char* name, FieldDescriptor* child);
    // The same for a child whose type descriptor belongs to another topic
    // (the prototype this one was cloned from) and outlives this topic: the
    // child is deleted with the topic, its type descriptor is not.
    void setFieldSharingType(const char* name, FieldDescriptor* child);
    // Registers a child that the topic neither deletes nor owns the type
    // descriptor of: a subclass that keeps its children in storage of its
    // own destroys them itself, before this destructor runs.
    void setFieldKeptElsewhere(const char* name, FieldDescriptor* child);
    // Room for that many children, for a topic that knows how many it declares.
    void reserveFields(std::size_t count) { children_.reserve(count); }

private:
    struct Child {
        FieldDescriptor* field;
        Long key;  // name hash
        bool ownsField;
        bool ownsType;
    };

    void registerChild(const char* name, FieldDescriptor* child, bool ownsField, bool ownsType);
    static void destroyChild(const Child& child);

    bool hasMaterialName_ = false;
    std::string materialName_;
    bool hasMaterialDataset_ = false;
    std::string materialDataset_;
    // In registration order. A topic has a handful of children, looked up
    // only when a path is resolved; a list costs one allocation per topic
    // where a tree costs one per child, and every array element is a topic.
    std::vector<Child> children_;
    std::vector<Child> replaced_;
};

// The runtime's part of a topic array: a prototype topic and the elements
// made from it, cached under the hash of their index list. The array shares
// the prototype's type descriptor (the topic holding the array deletes it).
class PL_API TopicArrayBase : public FieldDescriptor {
public:
    // Takes ownership of the prototype.
    explicit TopicArrayBase(Topic* prototype);
    // Deletes every element, then the prototype.
    ~TopicArrayBase() override;

    Topic* getPrototype() const { return prototype_; }

    // The descriptor's getSizeFor over the run's record; for a segment array
    // without indices, the count the check module stored (0 when none).
    Long getSize(RuntimeContext* context, const Long* indices);
    Long getSize(RuntimeContext* context, Long n, ...);

    // The element at the indices, cloned from the prototype on first access.
    // Throws type 7 "Ungültiger Elementzugriff." unless there is one index per
    // dimension. The index is not checked against the element count.
    Topic* getElementTopic(RuntimeContext* context, const Long* indices);

    // True when the array holds an element for the indices (one made and
    // not released); asks nothing of the record and makes nothing.
    bool hasElement(const Long* indices);

    // Hands the element at the indices back: the caller promises that
    // nothing holds it any more. The array keeps such elements and binds
    // one to the next indices asked for that it has no element for, so that
    // a loop over thousands of elements makes one topic, not one per
    // element. A later request for these indices gets an element bound to
    // them again. Released elements are deleted with the array, never
    // before: problems may point at their fields until the end of the check.
    void releaseElement(const Long* indices);

protected:
    Topic* getElementTopic(RuntimeContext* context, Long n, va_list indices);

private:
    Topic* prototype_;
    ElementCache<Topic> elements_;
    std::vector<Topic*> spares_; // released elements, owned
};

// A repeated element of a rule set's message, typed by its generated class.
template <class T>
class TopicArray : public TopicArrayBase {
public:
    explicit TopicArray(T* prototype) : TopicArrayBase(prototype) {}

    T* getPrototype() const { return static_cast<T*>(TopicArrayBase::getPrototype()); }

    T* getElement(RuntimeContext* context, const Long* indices) {
        return static_cast<T*>(getElementTopic(context, indices));
    }
    T* getElement(RuntimeContext* context, Long n, ...) {
        va_list args;
        va_start(args, n);
        std::vector<Long> list = readIndexList(n, args);
        va_end(args);
        return static_cast<T*>(getElementTopic(context, indexListOrNull(list)));
    }
};

} // namespace rulecore
} // namespace pl
