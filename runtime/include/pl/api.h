// How the runtime's names leave the library.
//
// Every name of the runtime lives in the inline namespace pl::rulecore
// (each header and source opens `namespace pl { inline namespace rulecore {`):
// code writes pl::Value and pl::Util, but the library's symbols carry the
// inner name, so a program's own pl::Util or pl::Logger never binds in place
// of the runtime's (nor the runtime's in place of the program's).
//
// The library is built with hidden visibility: only what PL_API marks is
// exported, the classes and functions of these headers that the library
// defines (a class made entirely in its header needs no mark), together
// with their vtables and type information, which exceptions and polymorphic
// objects need across the libraries (a rule library throws
// pl::PlausiException, the check module catches it). runtime/rulecore.exports
// keeps the instances of other libraries' templates (the standard library's)
// inside as well.
#pragma once

#define PL_API __attribute__((visibility("default")))
