// The topic tree of a rule set: root, message body, segments and helpers,
// with the reads and loops over its elements that rule code shares.
//
// One generic class per role serves every message type (TB_abrz_file,
// TB_abrz, TB_aba ... are these classes): a segment declares its members
// from the field table, the body declares one topic array per body segment,
// the root one array for the body and one for the header `unb`. Members are
// declared in byte order of their names, each over its own type descriptor,
// because paths, registration order and the field-check lookup depend on it.
// The tree runs no checks itself: the flows that run them over it are
// flows.h, what a check's condition reads through is scope.h.
#ifndef KAVREL_RULESETS_COMMON_TOPICS_H
#define KAVREL_RULESETS_COMMON_TOPICS_H

#include <memory>
#include <type_traits>
#include <vector>

#include "ruleset_core.h"
#include "runtime.h"

namespace kavrel {

// Common base of every topic class of a rule set: a topic that knows the
// rule-set object it belongs to (not owned).
class GroupTopic : public pl::Topic {
public:
    GroupTopic(pl::TypeDescriptor* type, pl::FieldDescriptor* parent, RuleSetCore* owner);
    RuleSetCore* owner() const { return owner_; }

protected:
    // Declares one child: its type descriptor (parent = this topic's
    // descriptor, its mapping, no dimensions), the child over it, and the
    // registration. The topic owns both from then on.
    pl::TypeDescriptor* memberType(const char* name, const char* displayName, int fieldType,
                                   const char* mask, pl::Long dimensions) const;

private:
    RuleSetCore* owner_;
};

// The elements of one segment (or of the body or the header), kept by the
// runtime's topic array.
using SegmentArray = pl::TopicArray<GroupTopic>;

// Calls `use` with element `index` (0-based) of a one-dimensional topic
// array and returns what it returns. An element the array makes for this use
// goes back to it afterwards (nothing holds it once `use` is done), so a
// loop that runs every element's flow or reads one field of every element
// leaves no topic per element behind; one that was there before may be held
// by whoever asked for it first and stays.
template <class Use>
auto useElement(pl::RuntimeContext* context, SegmentArray* array, pl::Long index, Use use)
{
    const pl::Long indices[] = {index, -1};
    const bool madeHere = !array->hasElement(indices);
    GroupTopic& element = *array->getElement(context, indices);
    if constexpr (std::is_void_v<decltype(use(element))>) {
        use(element);
        if (madeHere) {
            array->releaseElement(indices);
        }
    } else {
        auto result = use(element);
        if (madeHere) {
            array->releaseElement(indices);
        }
        return result;
    }
}

// The loop over all elements of a topic array: `pass` gets element 1, 2 …
// while the counter is not above the size, which is read anew for every pass
// (a flow may run under a record that grows). An element made for a pass
// goes back to the array once the pass is done and serves the next one.
// The counter is a plain number: as values of the rule language it would
// leave several objects per pass in the enclosing section, a growing pile
// over a long segment array.
template <class Pass>
void runSegmentLoop(pl::RuntimeContext* context, SegmentArray* array, Pass pass)
{
    for (pl::Long counter = 1; counter <= array->getSize(context, nullptr); ++counter) {
        useElement(context, array, counter - 1, pass);
    }
}

// Helper types: topics without fields that carry the shared rule functions.
class Helper : public GroupTopic {
public:
    Helper(pl::TypeDescriptor* type, pl::FieldDescriptor* parent, RuleSetCore* owner, int kind);
    pl::Topic* clone() override;
    int kind() const { return kind_; }

private:
    int kind_;
};

class TB_ik_nummer : public Helper {
public:
    TB_ik_nummer(pl::TypeDescriptor* type, pl::FieldDescriptor* parent, RuleSetCore* owner);
    pl::Value* pruefeIKNummerOhneFehlnummern(pl::RuntimeContext* context, pl::Value* ik);
};

class TB_datumtyp1 : public Helper {
public:
    TB_datumtyp1(pl::TypeDescriptor* type, pl::FieldDescriptor* parent, RuleSetCore* owner);
    pl::Value* pruefeDatumTyp1(pl::RuntimeContext* context, pl::Value* date);
    pl::Value* pruefeDatumGroesserDatumTyp1(pl::RuntimeContext* context, pl::Value* later,
                                            pl::Value* typ1Date);
};

class TB_uhrzeit : public Helper {
public:
    TB_uhrzeit(pl::TypeDescriptor* type, pl::FieldDescriptor* parent, RuleSetCore* owner);
    pl::Value* pruefeUhrzeitNurDoppelpunkt(pl::RuntimeContext* context, pl::Value* time);
};

// One element of a segment (or its prototype).
class Segment : public GroupTopic {
public:
    Segment(pl::TypeDescriptor* type, pl::FieldDescriptor* parent, RuleSetCore* owner,
            const SegmentInfo* info);
    pl::Topic* clone() override;

    const SegmentInfo& info() const { return *info_; }
    pl::Field* field(int member) const;
    pl::Field* field(const char* name) const;  // throws type 5 with the name when absent
    const tables::FieldRow* rowOf(const pl::FieldDescriptor* member) const;
    TB_ik_nummer* ikNummer() const;
    TB_datumtyp1* datumtyp1() const;
    TB_uhrzeit* uhrzeit() const;
    Helper* helper(int kind) const;  // throws type 5 when the segment has none
    // The element's topic variable (KOEB's wert_uvt_4 of bek): not a field,
    // no path, no record entry; nil until set, and every element has its own.
    pl::LocalVariable& topicVariable();

    // A new segment over the same type descriptor as `source`, below
    // `parent`, whose members use the source's member type descriptors
    // instead of making their own: every element of a segment array is such
    // a copy of the array's prototype, and the descriptors would be the same
    // field for field. The new segment must die before the segment that owns
    // those descriptors (the prototype), as array elements do.
    Segment(const Segment& source, pl::FieldDescriptor* parent);

private:
    // The field members of a copy, made in one piece of storage: a segment
    // array's elements come by the thousand, and one allocation per element
    // instead of one per field saves most of the work of making and dropping
    // them. Destroyed before the topic base, which leaves these members alone.
    class FieldBlock {
    public:
        FieldBlock() = default;
        ~FieldBlock();
        FieldBlock(const FieldBlock&) = delete;
        FieldBlock& operator=(const FieldBlock&) = delete;

        // Storage for count fields; once, before the first add.
        void reserve(std::size_t count);
        // A new field in the next free place (there must be one).
        pl::Field* add(pl::TypeDescriptor* type, pl::FieldDescriptor* parent);

    private:
        pl::Field* fields_ = nullptr;
        std::size_t made_ = 0;
        std::size_t capacity_ = 0;
    };

    void addMember(int i, pl::TypeDescriptor* memberType, bool ownsType);

    const SegmentInfo* info_;
    std::unique_ptr<pl::LocalVariable> topicVariable_;  // made on first use
    std::vector<pl::FieldDescriptor*> members_;  // declaration order, as the rows
    FieldBlock fieldBlock_;                      // the field members of a copy
};

// The message body: one topic array per body segment, in byte order.
class Body : public GroupTopic {
public:
    Body(pl::TypeDescriptor* type, pl::FieldDescriptor* parent, RuleSetCore* owner);
    pl::Topic* clone() override;

    SegmentArray* array(int segment) const { return arrays_[segment]; }
    SegmentArray* array(const char* segment) const;  // throws type 5 when absent

private:
    // A copy of `source` (the body array's prototype) that uses its type
    // descriptors, as Segment's copy does; it must die before `source`.
    Body(const Body& source, pl::FieldDescriptor* parent);

    std::vector<SegmentArray*> arrays_;
};

// The document root: the arrays of the body and of the header `unb`.
class Root : public GroupTopic {
public:
    Root(pl::TypeDescriptor* type, pl::FieldDescriptor* parent, RuleSetCore* owner);
    pl::Topic* clone() override;

    SegmentArray* bodyArray() const { return body_; }
    SegmentArray* headerArray() const { return header_; }
    // The rule function "strukturbeschreibung": the structure description.
    pl::Value* strukturbeschreibung(pl::RuntimeContext* context);

private:
    SegmentArray* body_ = nullptr;
    SegmentArray* header_ = nullptr;
};

// Reads of segment elements' fields by name, for rule code that asks for the
// same names over and over (a condition, a loop over every element of a
// segment): the last body array and member looked up are kept. A hit is a
// name equal to the one the kept array or member carries, so the answer is
// the one the search by name gives.
class FieldReads {
public:
    explicit FieldReads(pl::RuntimeContext* context) : context_(context) {}

    // The body's array of a segment; as Body::array, type 5 when absent.
    SegmentArray* array(Body& body, const char* segment);
    // As Segment::field(name), which throws type 5 for a name that is no field.
    pl::Field* member(Segment& element, const char* field);
    // Field `field` of element `index` (0-based) of the body's segment: an
    // element made only for this read goes back to its array, so a loop that
    // reads one field of every element leaves no topic per element behind.
    pl::Value* value(Body& body, const char* segment, pl::Long index, const char* field);
    // The number of elements of the body's segment, without a value made for it.
    pl::Long count(Body& body, const char* segment);

private:
    pl::RuntimeContext* context_;
    const Body* lastBody_ = nullptr;
    SegmentArray* lastArray_ = nullptr;
    const SegmentInfo* lastMemberInfo_ = nullptr;
    int lastMember_ = -1;
};

// The field check procedure registered for every field of every rule set:
// it finds the field's row through the segment that declares the field.
pl::Value* fieldCheckProcedure(pl::RuntimeContext* context, pl::Field* field);

// The rule property UVT_4_UNGUELTIG of the segment uvt: its uvt_4 is no
// valid date of type 1 (a missing uvt_4 counts as invalid).
pl::Value* UVT_4_UNGUELTIG(pl::RuntimeContext* context, Segment& uvt);

}  // namespace kavrel

#endif
