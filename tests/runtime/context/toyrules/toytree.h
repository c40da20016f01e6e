// A small field tree in the shape the generated rule sets build: a root topic
// "__root_tb__" holding the body array "toy", whose elements hold the segment
// array "seg" and a single field toy_1. Shared by the tests and the toy rule
// library.
//
//   toy[i].toy_1          text
//   toy[i].seg[j].seg_1   text
//   toy[i].seg[j].seg_2   whole number, no mask
//   toy[i].seg[j].seg_3   whole number, mask "0##"
//   toy[i].seg[j].seg_4   date, mask "TT.MM.JJJJ"
//   toy[i].seg[j].seg_5   decimal, no mask
//   toy[i].seg[j].seg_6   text array, one dimension counted by the record
#pragma once

#include "pl/array.h"
#include "pl/descriptor.h"
#include "pl/field.h"
#include "pl/topic.h"

namespace toy {

inline pl::TypeDescriptor* fieldType(pl::TypeDescriptor* parent, const char* name, pl::FieldType type,
                                     const char* mask = nullptr) {
    return new pl::TypeDescriptor(parent, nullptr, name, name, type, mask, 0);
}

inline pl::TypeDescriptor* arrayType(pl::TypeDescriptor* parent, const char* name, pl::FieldType type) {
    return new pl::TypeDescriptor(parent, nullptr, name, name, type, nullptr, 1, 0);
}

class TB_seg : public pl::Topic {
public:
    TB_seg(pl::TypeDescriptor* type, pl::FieldDescriptor* parent) : Topic(type, parent) {
        seg_1 = add("seg_1", fieldType(type, "seg_1", pl::FT_TEXT));
        seg_2 = add("seg_2", fieldType(type, "seg_2", pl::FT_INTEGER));
        seg_3 = add("seg_3", fieldType(type, "seg_3", pl::FT_INTEGER, "0##"));
        seg_4 = add("seg_4", fieldType(type, "seg_4", pl::FT_DATE, "TT.MM.JJJJ"));
        seg_5 = add("seg_5", fieldType(type, "seg_5", pl::FT_DECIMAL));
        seg_6 = new pl::FieldArray(arrayType(type, "seg_6", pl::FT_TEXT), this);
        setField("seg_6", seg_6);
    }
    pl::Topic* clone() override { return new TB_seg(getTypeDescriptor(), getParent()); }

    pl::Field* seg_1;
    pl::Field* seg_2;
    pl::Field* seg_3;
    pl::Field* seg_4;
    pl::Field* seg_5;
    pl::FieldArray* seg_6;

private:
    pl::Field* add(const char* name, pl::TypeDescriptor* type) {
        auto* field = new pl::Field(type, this);
        setField(name, field);
        return field;
    }
};

class TB_toy : public pl::Topic {
public:
    TB_toy(pl::TypeDescriptor* type, pl::FieldDescriptor* parent) : Topic(type, parent) {
        toy_1 = new pl::Field(fieldType(type, "toy_1", pl::FT_TEXT), this);
        setField("toy_1", toy_1);
        seg = new pl::TopicArray<TB_seg>(new TB_seg(arrayType(type, "seg", pl::FT_TOPIC), this));
        setField("seg", seg);
    }
    pl::Topic* clone() override { return new TB_toy(getTypeDescriptor(), getParent()); }

    pl::Field* toy_1;
    pl::TopicArray<TB_seg>* seg;
};

class TB_toy_file : public pl::Topic {
public:
    TB_toy_file(pl::TypeDescriptor* type, pl::FieldDescriptor* parent) : Topic(type, parent) {
        // The body has no parent: paths start with "toy".
        toy = new pl::TopicArray<TB_toy>(new TB_toy(arrayType(nullptr, "toy", pl::FT_TOPIC), nullptr));
        setField("toy", toy);
    }
    pl::Topic* clone() override { return new TB_toy_file(getTypeDescriptor(), getParent()); }

    pl::TopicArray<TB_toy>* toy;
};

// The root topic with its own type descriptor; destroy with destroyRoot.
inline TB_toy_file* makeRoot() {
    return new TB_toy_file(new pl::TypeDescriptor(nullptr, nullptr, "__root_tb__", nullptr,
                                                  pl::FT_TOPIC, nullptr, 0),
                           nullptr);
}

inline void destroyRoot(TB_toy_file* root) {
    pl::TypeDescriptor* type = root->getTypeDescriptor();
    delete root;
    delete type;
}

} // namespace toy
