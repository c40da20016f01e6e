// The body flow of KOEB. Around the plain steps (guard, loop, checks after
// the loop) it runs the block of the examinations: bek with the accident
// date handed to every element, then atm, son and bem with the pairing
// checks, each only while the time points are complete.
#include "koeb.h"

#include "../common/flows.h"
#include "../common/scope.h"
#include "../common/values.h"

namespace KOEB_22_2_01 {

using F = pl::Functions;
using kavrel::isTrue;
using kavrel::number;

namespace {

bool reports(pl::RuntimeContext* context, kavrel::Body& body, const char* id)
{
    const kavrel::CompiledCheck* check = body.owner()->bodyCheck(id);
    if (check == nullptr) {
        kavrel::definitionFault("Pr\374fung unbekannt:", id);
    }
    return kavrel::checkReported(context, body, *check);
}

bool noneEmpty(pl::RuntimeContext* context, kavrel::Body& body,
               pl::Value* (*count)(pl::RuntimeContext*, kavrel::Body&))
{
    return isTrue(F::eq(context, count(context, body), number(context, 0)));
}

// The accident date when the one uvt element holds a valid date of type 1,
// else the invalid value.
void readAccidentDate(pl::RuntimeContext* context, kavrel::Body& body, pl::LocalVariable& date)
{
    kavrel::SegmentArray* uvt = body.array("uvt");
    auto uvt4 = [&] {
        return static_cast<kavrel::Segment*>(uvt->getElement(context, 1, static_cast<pl::Long>(0)))
            ->field("uvt_4")
            ->get(context);
    };
    if (isTrue(F::gt(context, number(context, static_cast<int>(uvt->getSize(context, nullptr))),
                     number(context, 0))) &&
        isTrue(F::ne(context, uvt4(), context->createInvalidValue())) &&
        !isTrue(kavrel::UVT_4_UNGUELTIG(
            context, *static_cast<kavrel::Segment*>(uvt->getElement(context, 1, static_cast<pl::Long>(0)))))) {
        date.set(context, uvt4());
    }
}

void examinations(pl::RuntimeContext* context, kavrel::Body& body)
{
    pl::LocalVariable accident;
    accident.set(context, context->createInvalidValue());
    readAccidentDate(context, body, accident);

    // The segment loop of bek, handing every element the accident date before
    // its flow runs: an element made for a pass serves the next one, so the
    // date is set anew each time.
    kavrel::runSegmentLoop(context, body.array("bek"), [&](kavrel::GroupTopic& element) {
        auto& bek = static_cast<kavrel::Segment&>(element);
        bek.topicVariable().set(context, accident.get(context));
        kavrel::runFlow(context, bek);
    });

    if (!noneEmpty(context, body, anzahl_leerer_bek_1)) {
        return;
    }
    if (!reports(context, body, "ALL50_atm")) {
        kavrel::runSegmentFlows(context, body.array("atm"));
        if (noneEmpty(context, body, anzahl_leerer_atm_1) &&
            !reports(context, body, "ALL50_anzahl_bek_atm") &&
            !reports(context, body, "ALL50_bek_1_atm_1")) {
            reports(context, body, "ALL50_atm_1_bek_1");
        }
    }
    if (!reports(context, body, "ALL50_son")) {
        kavrel::runSegmentFlows(context, body.array("son"));
        if (noneEmpty(context, body, anzahl_leerer_son_1) && !reports(context, body, "ALL50_bek_1_son_1")) {
            reports(context, body, "ALL50_son_1_bek_1");
        }
    }
    if (!reports(context, body, "ALL50_bem")) {
        kavrel::runSegmentFlows(context, body.array("bem"));
        if (noneEmpty(context, body, anzahl_leerer_bem_1) && !reports(context, body, "ALL50_bek_1_bem_1")) {
            reports(context, body, "ALL50_bem_1_bek_1");
        }
    }
}

}  // namespace

// The plain steps before the examinations, the plain steps after them.
constexpr kavrel::BodyStep kBodySteps[] = {
    kavrel::bodyStep("unh"),
    kavrel::bodyStep("uvt"),
    kavrel::bodyStep("vin"),
    kavrel::bodyStep("anl"),
    kavrel::bodyStep("auf"),
    kavrel::bodyStep("abs"),
    kavrel::bodyStep("swh"),
    kavrel::bodyStep("swi"),
    kavrel::bodyStep("not"),
    kavrel::bodyStep("tko"),
};
const kavrel::Rows<kavrel::BodyStep> kBodyFlow = kBodySteps;

namespace {

constexpr bool sameName(const char* a, const char* b)
{
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// The number of steps before the one of `segment`.
template <std::size_t N>
constexpr int stepsBefore(const kavrel::BodyStep (&steps)[N], const char* segment)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (sameName(steps[i].segment, segment)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The examinations run before the step of auf.
constexpr int kStepsBeforeExaminations = stepsBefore(kBodySteps, "auf");
static_assert(kStepsBeforeExaminations >= 0, "the examinations come before a step of the body flow");

}  // namespace

void bodyFlow(pl::RuntimeContext* context, kavrel::Body& body)
{
    const auto& steps = body.owner()->bodyFlow();
    for (int i = 0; i < kStepsBeforeExaminations; ++i) {
        kavrel::runBodyStep(context, body, steps[i]);
    }
    if (!reports(context, body, "BEK01_bek_1_bek_1")) {
        examinations(context, body);
    }
    for (std::size_t i = kStepsBeforeExaminations; i < steps.size(); ++i) {
        kavrel::runBodyStep(context, body, steps[i]);
    }
    reports(context, body, "ALL15_dis_4");
}

}  // namespace KOEB_22_2_01
