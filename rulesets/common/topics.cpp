// Construction of the topic tree, the field check procedure and the shared
// reads of its elements.
#include "topics.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "rules.h"

namespace kavrel {

namespace {

// Kinds kIkNummerHelper, kDatumTyp1Helper and kUhrzeitHelper always get the built-in classes. Any
// other kind goes to the owner's definition's helperFactory, if there is an owner and a factory.
// When nothing makes the helper, definitionFault is raised with the kind as text, e.g. "Hilfstyp
// unbekannt:" with "7".
Helper* makeHelper(int kind, pl::TypeDescriptor* type, pl::FieldDescriptor* parent, RuleSetCore* owner)
{
    switch (kind) {
    case tables::kIkNummerHelper:
        return new TB_ik_nummer(type, parent, owner);
    case tables::kDatumTyp1Helper:
        return new TB_datumtyp1(type, parent, owner);
    case tables::kUhrzeitHelper:
        return new TB_uhrzeit(type, parent, owner);
    default:
        break;
    }
    // A null owner means no factory, so only the three built-in kinds can be made without one.
    HelperFactory factory = owner != nullptr ? owner->definition().helperFactory : nullptr;
    Helper* helper = factory != nullptr ? factory(kind, type, parent, owner) : nullptr;
    if (helper == nullptr) {
        definitionFault("Hilfstyp unbekannt:", std::to_string(kind).c_str());
    }
    return helper;
}

// The type descriptor of a segment array or body array: field type topic,
// one dimension of declared size 0, so that the count comes from the record.
pl::TypeDescriptor* arrayType(pl::TypeDescriptor* parent, pl::Mapping* mapping, const char* name,
                              const char* displayName)
{
    return new pl::TypeDescriptor(parent, mapping, name, displayName, pl::FT_TOPIC, nullptr, 1,
                                  static_cast<pl::Long>(0));
}

}  // namespace

// ---------------------------------------------------------------------------

GroupTopic::GroupTopic(pl::TypeDescriptor* type, pl::FieldDescriptor* parent, RuleSetCore* owner)
    : pl::Topic(type, parent), owner_(owner)
{
}

// A positive `dimensions` gives one dimension of that size, e.g. 3 gives 1 dimension of size 3.
// Zero or a negative number gives no dimensions. The parent is this topic's own descriptor; when
// there is none, the mapping is null too.
pl::TypeDescriptor* GroupTopic::memberType(const char* name, const char* displayName,
                                           int fieldType, const char* mask,
                                           pl::Long dimensions) const
{
    pl::TypeDescriptor* own = getTypeDescriptor();
    return new pl::TypeDescriptor(own, own != nullptr ? own->getMapping() : nullptr, name,
                                  displayName, static_cast<pl::FieldType>(fieldType), mask,
                                  dimensions > 0 ? 1 : 0, dimensions > 0 ? dimensions : 0);
}

// ---------------------------------------------------------------------------

Helper::Helper(pl::TypeDescriptor* type, pl::FieldDescriptor* parent, RuleSetCore* owner, int kind)
    : GroupTopic(type, parent, owner), kind_(kind)
{
}

// The clone goes through makeHelper, so kinds made by the definition's factory are cloned by that
// factory as well. It reuses this helper's type descriptor and parent.
pl::Topic* Helper::clone() { return makeHelper(kind_, getTypeDescriptor(), getParent(), owner()); }

TB_ik_nummer::TB_ik_nummer(pl::TypeDescriptor* type, pl::FieldDescriptor* parent, RuleSetCore* owner)
    : Helper(type, parent, owner, tables::kIkNummerHelper)
{
}

TB_datumtyp1::TB_datumtyp1(pl::TypeDescriptor* type, pl::FieldDescriptor* parent, RuleSetCore* owner)
    : Helper(type, parent, owner, tables::kDatumTyp1Helper)
{
}

TB_uhrzeit::TB_uhrzeit(pl::TypeDescriptor* type, pl::FieldDescriptor* parent, RuleSetCore* owner)
    : Helper(type, parent, owner, tables::kUhrzeitHelper)
{
}

// ---------------------------------------------------------------------------

// Members in the rows' order, which is byte order of the member names. A
// member that fails half-made is released here; what was registered before
// is released by the Topic destructor as the exception leaves.
Segment::Segment(pl::TypeDescriptor* type, pl::FieldDescriptor* parent, RuleSetCore* owner,
                 const SegmentInfo* info)
    : GroupTopic(type, parent, owner), info_(info)
{
    // Both reservations are sized to the row count, so later push_backs and registrations do not
    // grow storage as members are added.
    members_.reserve(info->memberCount);
    reserveFields(static_cast<std::size_t>(info->memberCount));
    for (int i = 0; i < info->memberCount; ++i) {
        const tables::FieldRow& row = info->members[i];
        // Every member is scalar (dimensions 0) and gets a fresh descriptor that addMember takes
        // over (ownsType true).
        addMember(i, memberType(row.name, row.displayName, row.fieldType, row.mask, 0), true);
    }
}

Segment::Segment(const Segment& source, pl::FieldDescriptor* parent)
    : GroupTopic(source.getTypeDescriptor(), parent, source.owner()), info_(source.info_)
{
    members_.reserve(info_->memberCount);
    reserveFields(static_cast<std::size_t>(info_->memberCount));
    // Only non-helper rows get a slot in the FieldBlock. With 5 rows of which 1 is a helper, 4
    // slots are reserved. FieldBlock::add faults if more are asked for.
    std::size_t fields = 0;
    for (int i = 0; i < info_->memberCount; ++i) {
        if (!tables::isHelperMember(info_->members[i])) {
            ++fields;
        }
    }
    fieldBlock_.reserve(fields);
    for (int i = 0; i < info_->memberCount; ++i) {
        const tables::FieldRow& row = info_->members[i];
        // Index i matches in both segments because members_ follows row order in the source just
        // as here.
        pl::TypeDescriptor* memberType = source.members_[i]->getTypeDescriptor();
        if (tables::isHelperMember(row)) {
            // Helpers are still made one by one over the source's descriptor. ownsType false
            // leaves that descriptor with the source.
            addMember(i, memberType, false);
            continue;
        }
        pl::Field* member = fieldBlock_.add(memberType, this);
        members_.push_back(member);
        // The topic records the field without taking it over; the FieldBlock destroys it.
        setFieldKeptElsewhere(row.name, member);
    }
}

Segment::FieldBlock::~FieldBlock()
{
    // Only the `made_` constructed slots are destroyed, last first, before the raw storage goes
    // back to the operator new it came from. A slot whose construction threw was never counted.
    for (std::size_t i = made_; i-- > 0;) {
        fields_[i].~Field();
    }
    ::operator delete(fields_);
}

void Segment::FieldBlock::reserve(std::size_t count)
{
    // With count 0 the block keeps no storage and capacity 0, so any add faults.
    if (count > 0) {
        fields_ = static_cast<pl::Field*>(::operator new(count * sizeof(pl::Field)));
        capacity_ = count;
    }
}

pl::Field* Segment::FieldBlock::add(pl::TypeDescriptor* type, pl::FieldDescriptor* parent)
{
    if (made_ >= capacity_) {
        definitionFault("Feldspeicher zu klein:", nullptr);
    }
    // `made_` is raised only after the Field constructor returns. If the constructor throws, the
    // destructor does not touch that slot.
    pl::Field* field = ::new (static_cast<void*>(fields_ + made_)) pl::Field(type, parent);
    ++made_;
    return field;
}

// Takes the member's type descriptor over when ownsType, also when making
// the member fails.
void Segment::addMember(int i, pl::TypeDescriptor* memberType, bool ownsType)
{
    const tables::FieldRow& row = info_->members[i];
    // While the member is being made and registered, this holder frees an owned descriptor if
    // anything throws.
    std::unique_ptr<pl::TypeDescriptor> ownedType(ownsType ? memberType : nullptr);
    std::unique_ptr<pl::FieldDescriptor> member;
    if (tables::isHelperMember(row)) {
        // Helper rows are built through makeHelper with their row's helper kind. Every other row
        // gets a plain Field.
        member.reset(makeHelper(row.helper, memberType, this, owner()));
    } else {
        member.reset(new pl::Field(memberType, this));
    }
    members_.push_back(member.get());
    if (ownsType) {
        setField(row.name, member.get());
    } else {
        // Copies register with the sharing variant because the descriptor belongs to the
        // prototype's member.
        setFieldSharingType(row.name, member.get());
    }
    // Ownership is let go only after registration has succeeded. From here on the topic holds both
    // the member and, when owned, its descriptor.
    member.release();
    ownedType.release();
}

// The clone shares this segment's member descriptors, so it must be gone before this segment is.
pl::Topic* Segment::clone() { return new Segment(*this, getParent()); }

pl::LocalVariable& Segment::topicVariable()
{
    // The variable is made on first call only. Segments that never use it carry no LocalVariable.
    if (!topicVariable_) {
        topicVariable_.reset(new pl::LocalVariable());
    }
    return *topicVariable_;
}

// There is no check: `member` must be in range and must index a non-helper row, since helpers are
// not Fields.
pl::Field* Segment::field(int member) const { return static_cast<pl::Field*>(members_[member]); }

pl::Field* Segment::field(const char* name) const
{
    int member = info_->memberIndex(name);
    // An unknown name (index below 0) and a helper's name both throw type 5 with the asked name.
    if (member < 0 || tables::isHelperMember(info_->members[member])) {
        throw pl::PlausiException(pl::EXCEPTION_UNKNOWN_FIELD, name);
    }
    return field(member);
}

const tables::FieldRow* Segment::rowOf(const pl::FieldDescriptor* member) const
{
    // members_ index i is row i, so the matching position gives the row. A descriptor that is not
    // a member of this segment gives null.
    for (std::size_t i = 0; i < members_.size(); ++i) {
        if (members_[i] == member) {
            return &info_->members[i];
        }
    }
    return nullptr;
}

Helper* Segment::helper(int kind) const
{
    for (int i = 0; i < info_->memberCount; ++i) {
        // The row must both carry the kind and be a helper member. The first such row wins.
        if (info_->members[i].helper == kind && tables::isHelperMember(info_->members[i])) {
            return static_cast<Helper*>(members_[i]);
        }
    }
    // The exception names the segment, not the helper kind.
    throw pl::PlausiException(pl::EXCEPTION_UNKNOWN_FIELD, info_->row->name);
}

TB_ik_nummer* Segment::ikNummer() const
{
    // This cast holds because makeHelper always builds TB_ik_nummer for this kind. The same holds
    // for the two methods below.
    return static_cast<TB_ik_nummer*>(helper(tables::kIkNummerHelper));
}

TB_datumtyp1* Segment::datumtyp1() const
{
    return static_cast<TB_datumtyp1*>(helper(tables::kDatumTyp1Helper));
}

TB_uhrzeit* Segment::uhrzeit() const
{
    return static_cast<TB_uhrzeit*>(helper(tables::kUhrzeitHelper));
}

// ---------------------------------------------------------------------------

Body::Body(pl::TypeDescriptor* type, pl::FieldDescriptor* parent, RuleSetCore* owner)
    : GroupTopic(type, parent, owner)
{
    pl::Mapping* mapping = type != nullptr ? type->getMapping() : nullptr;
    // `owner` must not be null here. The arrays are made in the owner's body segment order, which
    // array(const char*) relies on when it indexes arrays_ with bodySegmentIndex.
    const int count = owner->bodySegmentCount();
    arrays_.reserve(count);
    for (int s = 0; s < count; ++s) {
        const SegmentInfo* info = owner->segmentInfo(owner->bodySegmentName(s));
        // Each object sits in a unique_ptr until its new holder exists. The prototype is released
        // once the array is built over it. The array is released once registered under the
        // segment's name. The descriptor is released last, so a throw at any step frees what is
        // not yet held.
        std::unique_ptr<pl::TypeDescriptor> arrayDescriptor(
            arrayType(type, mapping, info->row->name, info->row->displayName));
        std::unique_ptr<Segment> prototype(new Segment(arrayDescriptor.get(), this, owner, info));
        std::unique_ptr<SegmentArray> array(new SegmentArray(prototype.get()));
        prototype.release();
        arrays_.push_back(array.get());
        setField(info->row->name, array.get());
        array.release();
        arrayDescriptor.release();
    }
}

Body::Body(const Body& source, pl::FieldDescriptor* parent)
    : GroupTopic(source.getTypeDescriptor(), parent, source.owner())
{
    arrays_.reserve(source.arrays_.size());
    for (SegmentArray* sourceArray : source.arrays_) {
        Segment* sourcePrototype = static_cast<Segment*>(sourceArray->getPrototype());
        // Each prototype is a descriptor-sharing copy of the source's prototype. The source order
        // is kept, so array(int) gives the same segment in both bodies.
        std::unique_ptr<Segment> prototype(new Segment(*sourcePrototype, this));
        std::unique_ptr<SegmentArray> array(new SegmentArray(prototype.get()));
        prototype.release();
        arrays_.push_back(array.get());
        setFieldSharingType(sourcePrototype->info().row->name, array.get());
        array.release();
    }
}

pl::Topic* Body::clone() { return new Body(*this, getParent()); }

SegmentArray* Body::array(const char* segment) const
{
    int index = owner()->bodySegmentIndex(segment);
    // A name that is not a body segment throws type 5 with that name.
    if (index < 0) {
        throw pl::PlausiException(pl::EXCEPTION_UNKNOWN_FIELD, segment);
    }
    return arrays_[index];
}

// ---------------------------------------------------------------------------

// The body array and the `unb` array in byte order of their names. Their
// descriptors have no parent and their prototypes no parent topic, so paths
// start with the body's name or "unb".
Root::Root(pl::TypeDescriptor* type, pl::FieldDescriptor* parent, RuleSetCore* owner)
    : GroupTopic(type, parent, owner)
{
    pl::Mapping* mapping = type != nullptr ? type->getMapping() : nullptr;
    const char* bodyName = owner->tables().bodyName;
    const SegmentInfo* header = owner->headerInfo();
    auto addBody = [&] {
        std::unique_ptr<pl::TypeDescriptor> descriptor(arrayType(nullptr, mapping, bodyName, bodyName));
        std::unique_ptr<Body> prototype(new Body(descriptor.get(), nullptr, owner));
        std::unique_ptr<SegmentArray> array(new SegmentArray(prototype.get()));
        prototype.release();
        body_ = array.get();
        // body_ keeps a plain pointer to the array; once setField succeeds, the topic owns the
        // array.
        setField(bodyName, array.release());
        descriptor.release();
    };
    auto addHeader = [&] {
        std::unique_ptr<pl::TypeDescriptor> descriptor(
            arrayType(nullptr, mapping, header->row->name, header->row->displayName));
        std::unique_ptr<Segment> prototype(new Segment(descriptor.get(), nullptr, owner, header));
        std::unique_ptr<SegmentArray> array(new SegmentArray(prototype.get()));
        prototype.release();
        header_ = array.get();
        setField(header->row->name, array.release());
        descriptor.release();
    };
    // With a body name below "unb" in byte order, the body array is registered first. Otherwise
    // the header array is registered first.
    if (std::strcmp(bodyName, header->row->name) < 0) {
        addBody();
        addHeader();
    } else {
        addHeader();
        addBody();
    }
}

// Unlike Segment and Body, the root's clone builds a whole new tree with its own descriptors.
pl::Topic* Root::clone() { return new Root(getTypeDescriptor(), getParent(), owner()); }

pl::Value* Root::strukturbeschreibung(pl::RuntimeContext* context)
{
    const tables::StructureDescription& structure = owner()->tables().structure;
    return ruleFunction(context, "Funktion", "strukturbeschreibung", [&] {
        pl::LocalVariable text;
        // pieces[0] is read unconditionally, so pieceCount must be at least 1. Three pieces take
        // two KONKATENIEREN calls, each joining the text so far with the next piece.
        text.set(context, context->createStringValue(structure.pieces[0]));
        for (int i = 1; i < structure.pieceCount; ++i) {
            text.set(context, pl::Functions::KONKATENIEREN(
                                  context, text.get(context),
                                  context->createStringValue(structure.pieces[i])));
        }
        return text.get(context);
    });
}

// ---------------------------------------------------------------------------

SegmentArray* FieldReads::array(Body& body, const char* segment)
{
    // A hit needs the same body, a kept array and a segment name equal to that array's field name.
    // On a miss, Body::array may throw before the kept pair changes, so the kept pair stays as it
    // was.
    if (lastBody_ != &body || lastArray_ == nullptr ||
        std::strcmp(segment, lastArray_->getTypeDescriptor()->getFieldNameTopic()) != 0) {
        lastArray_ = body.array(segment);
        lastBody_ = &body;
    }
    return lastArray_;
}

pl::Field* FieldReads::member(Segment& element, const char* field)
{
    const SegmentInfo& info = element.info();
    // The first call cannot index with lastMember_ -1: lastMemberInfo_ starts null, so the first
    // test already fails and short-circuits the name comparison.
    if (lastMemberInfo_ != &info || std::strcmp(field, info.members[lastMember_].name) != 0) {
        const int m = info.memberIndex(field);
        if (m < 0 || tables::isHelperMember(info.members[m])) {
            throw pl::PlausiException(pl::EXCEPTION_UNKNOWN_FIELD, field);
        }
        // The kept index changes only after the name proved to be a field, so a failed lookup
        // keeps the earlier hit.
        lastMemberInfo_ = &info;
        lastMember_ = m;
    }
    return element.field(lastMember_);
}

pl::Value* FieldReads::value(Body& body, const char* segment, pl::Long index, const char* field)
{
    // useElement hands back an element that was made only for this read once the value is taken.
    return useElement(context_, array(body, segment), index, [&](GroupTopic& element) {
        return member(static_cast<Segment&>(element), field)->get(context_);
    });
}

pl::Long FieldReads::count(Body& body, const char* segment)
{
    // The size is read straight from the array; no rule-language value is made for it.
    return array(body, segment)->getSize(context_, nullptr);
}

// ---------------------------------------------------------------------------

pl::Value* fieldCheckProcedure(pl::RuntimeContext* context, pl::Field* field)
{
    // Only a field whose parent is a Segment can have a row. A null field or another parent ends
    // in the unknown-procedure exception.
    auto* segment = field != nullptr ? dynamic_cast<Segment*>(field->getParent()) : nullptr;
    const tables::FieldRow* row = segment != nullptr ? segment->rowOf(field) : nullptr;
    if (row == nullptr) {
        // The exception carries the field's hierarchy path, or an empty path when there is no
        // field.
        std::string path = field != nullptr ? field->getTypeDescriptor()->getHierarchy() : "";
        throw pl::PlausiException(pl::EXCEPTION_UNKNOWN_PROCEDURE, path.c_str());
    }
    // The check runs against the tables of the rule set that owns the declaring segment.
    return runFieldCheck(context, field, *row, segment->owner()->tables());
}

}  // namespace kavrel
