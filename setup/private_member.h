// Reaching a private member of the toolkit built against: an explicit
// instantiation may name a private member, and the friend function it
// defines hands it out. A tag declares the friend with the member's type:
//
//     struct Options { using type = unsigned char (*)[N]; friend type reach(Options); };
//     template struct Reach<Options, &Fl::options_>;
//     ... *reach(Options()) ...
#pragma once

namespace kavsetup {
// Unnamed, so that each file instantiates it beside its own tags: an
// explicit instantiation stands in a namespace that encloses its template.
namespace {

template <class Tag, typename Tag::type member>
struct Reach {
    friend typename Tag::type reach(Tag) { return member; }
};

} // namespace
} // namespace kavsetup
