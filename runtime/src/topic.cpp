/*
 * Topic keeps its named children in a list keyed by a hash of each name, with flags that say
 * whether the Topic deletes the child field and its type descriptor. Registering under a key that
 * is already taken overwrites that slot and moves the old child to replaced_, so the old child is
 * still destroyed with the Topic. getField resolves a dotted, optionally indexed path one
 * component at a time until it reaches a leaf Field. TopicArrayBase hands out one element topic
 * per index list, built from a recycled spare or a prototype clone and cached under a key derived
 * from the indices.
 */
#include "pl/topic.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "pl/array.h"
#include "pl/context.h"
#include "pl/exception.h"
#include "pl/field.h"
#include "pl/util.h"

namespace pl {
inline namespace rulecore {

// --------------------------------------------------------------------- Topic

Topic::Topic(TypeDescriptor* type, FieldDescriptor* parent) : FieldDescriptor(type, parent) {}

// The child goes before its type descriptor, so no destructor below ever
// sees a deleted descriptor.
void Topic::destroyChild(const Child& child) {
    // A field registered through setFieldKeptElsewhere belongs to another owner and is left alone;
    // ownsType is honoured only together with ownsField.
    if (!child.ownsField) return;
    TypeDescriptor* type = child.field->getTypeDescriptor();
    delete child.field;
    if (child.ownsType) delete type;
}

Topic::~Topic() {
    // replaced_ holds the children displaced by later registrations under the same key, so the
    // fields they own are freed here as well.
    for (const Child& child : children_) destroyChild(child);
    for (const Child& child : replaced_) destroyChild(child);
}

const char* Topic::getMaterialName() { return hasMaterialName_ ? materialName_.c_str() : nullptr; }

const char* Topic::getMaterialNameDataset() {
    return hasMaterialDataset_ ? materialDataset_.c_str() : nullptr;
}

void Topic::setMaterialName(const char* name) {
    if (!name) return;
    hasMaterialName_ = true;
    materialName_ = name;
}

void Topic::setMaterialNameDataset(const char* name) {
    if (!name) return;
    hasMaterialDataset_ = true;
    materialDataset_ = name;
}

void Topic::setField(const char* name, FieldDescriptor* child) { registerChild(name, child, true, true); }

void Topic::setFieldSharingType(const char* name, FieldDescriptor* child) {
    registerChild(name, child, true, false);
}

void Topic::setFieldKeptElsewhere(const char* name, FieldDescriptor* child) {
    registerChild(name, child, false, false);
}

// Slots are matched on the name's hash alone. Registering the same pointer again only updates its
// ownership flags, and the find_if keeps a displaced field from being listed in replaced_ more
// than once.
void Topic::registerChild(const char* name, FieldDescriptor* child, bool ownsField, bool ownsType) {
    if (!child) return;
    const Long key = Util::getHashCode(name);
    for (Child& slot : children_) {
        if (slot.key != key) continue;
        if (slot.field != child &&
            std::find_if(replaced_.begin(), replaced_.end(), [&](const Child& old) {
                return old.field == slot.field;
            }) == replaced_.end()) {
            replaced_.push_back(slot);
        }
        slot.field = child;
        slot.ownsField = ownsField;
        slot.ownsType = ownsType;
        return;
    }
    children_.push_back(Child{child, key, ownsField, ownsType});
}

// For a path such as "pos[2].menge", component is "pos[2]", name is "pos" and rest is "menge",
// which the child topic resolves. A path that ends on a topic recurses with a null rest and so
// throws at the first check.
Field* Topic::getField(RuntimeContext* context, const char* path) {
    if (!path) throw PlausiException(EXCEPTION_INVALID_ARGUMENT, "Feldname nicht angegeben.");

    const char* dot = std::strchr(path, '.');
    std::string component = dot ? std::string(path, dot) : std::string(path);
    const char* rest = dot ? dot + 1 : nullptr;
    std::string name = component.substr(0, component.find('['));

    const Long key = Util::getHashCode(name.c_str());
    auto it = std::find_if(children_.begin(), children_.end(),
                           [key](const Child& child) { return child.key == key; });
    if (it == children_.end() || !it->field) {
        throw PlausiException(EXCEPTION_UNKNOWN_FIELD, name.c_str());
    }
    FieldDescriptor* child = it->field;
    const Long* dimensions = child->getDimension();
    Long nDims = Util::getSizeOf(dimensions);

    // Room for every bracket the text could hold, so no index text, however
    // long, writes past the list.
    std::vector<Long> indices;
    // Bracket text after a name is accepted only on a field that has dimensions.
    if (component.size() > name.size()) {
        if (nDims < 1) throw PlausiException(EXCEPTION_BAD_ACCESS, "Feld ist kein Array.");
        std::string indexText = component.substr(name.size());
        // For "[2][3]" the two brackets give three slots, and getStringAsIndices writes 2, 3 and
        // the closing -1 into them.
        indices.assign(std::count(indexText.begin(), indexText.end(), '[') + 1, -1);
        Util::getStringAsIndices(indices.data(), indexText.c_str());
    } else if (nDims >= 1) {
        indices.assign(static_cast<std::size_t>(nDims) + 1, 0);
        indices[nDims] = -1;
    }
    const Long* list = indices.empty() ? nullptr : indices.data();

    const TypeDescriptor* type = child->getTypeDescriptor();
    // A child whose type is not a topic is a leaf: an array returns the addressed element, and any
    // other field returns itself.
    if (!type || type->getFieldType() != FT_TOPIC) {
        if (nDims >= 1) {
            if (auto* array = dynamic_cast<FieldArray*>(child)) return array->getElement(context, list);
        }
        if (auto* field = dynamic_cast<Field*>(child)) return field;
        throw PlausiException(EXCEPTION_UNKNOWN_FIELD, name.c_str());
    }

    Topic* topic = nullptr;
    // An indexed topic array returns the element topic. Otherwise the child must itself be a
    // Topic, and the rest of the path continues inside it.
    if (nDims >= 1) {
        if (auto* array = dynamic_cast<TopicArrayBase*>(child)) topic = array->getElementTopic(context, list);
    }
    if (!topic) topic = dynamic_cast<Topic*>(child);
    if (!topic) throw PlausiException(EXCEPTION_UNKNOWN_FIELD, name.c_str());
    return topic->getField(context, rest);
}

// ------------------------------------------------------------ TopicArrayBase

TopicArrayBase::TopicArrayBase(Topic* prototype)
    : FieldDescriptor(prototype->getTypeDescriptor(), prototype->getParent()), prototype_(prototype) {}

// The array owns the cached elements, the spares and the prototype.
TopicArrayBase::~TopicArrayBase() {
    elements_.deleteAll();
    for (Topic* spare : spares_) delete spare;
    delete prototype_;
}

Long TopicArrayBase::getSize(RuntimeContext* context, const Long* indices) {
    return getSizeFor(context->getDataRecord(), indices);
}

// The n variadic indices are gathered into a list and passed on to the pointer overload.
Long TopicArrayBase::getSize(RuntimeContext* context, Long n, ...) {
    va_list args;
    va_start(args, n);
    std::vector<Long> list = readIndexList(n, args);
    va_end(args);
    return getSize(context, indexListOrNull(list));
}

Topic* TopicArrayBase::getElementTopic(RuntimeContext*, const Long* indices) {
    // Only a missing element is built here: it comes from a recycled spare when one exists and
    // from a prototype clone otherwise. The unique_ptr deletes it if setIndices throws.
    return findOrCacheElement(elements_, getElementKey(getDimension(), indices), [&] {
        std::unique_ptr<Topic> element;
        if (spares_.empty()) {
            element.reset(prototype_->clone());
        } else {
            element.reset(spares_.back());
            spares_.pop_back();
        }
        element->setIndices(indices);
        return element.release();
    });
}

bool TopicArrayBase::hasElement(const Long* indices) {
    return elements_.find(getElementKey(getDimension(), indices)) != nullptr;
}

// Releasing keeps the element in spares_ for later reuse instead of deleting it. Pushing it there
// before taking it out of the cache means it is never left in neither list.
void TopicArrayBase::releaseElement(const Long* indices) {
    const Long key = getElementKey(getDimension(), indices);
    Topic* element = elements_.find(key);
    if (!element) return;
    spares_.push_back(element);  // may throw; the element then stays cached
    elements_.take(key);
}

Topic* TopicArrayBase::getElementTopic(RuntimeContext* context, Long n, va_list indices) {
    std::vector<Long> list = readIndexList(n, indices);
    return getElementTopic(context, indexListOrNull(list));
}

} // namespace rulecore
} // namespace pl
