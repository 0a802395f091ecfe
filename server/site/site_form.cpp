/*
 * Builds the HTML of the site's form fields from a FieldSpec and the FormState of the last send. A
 * problem belongs to the field whose id matches its field, or to the whole form when its field is
 * "". Form_Field reuses Form_InvalidAttributes and Form_FieldProblem, and names their ids in
 * aria-describedby.
 */
#include "site/site_form.h"

#include "site/html.h"

namespace matgo {

namespace {

// Only a field problem with the same id matches; a form-wide problem has field "" and so matches
// no named input.
bool problemOf(std::string_view id, const FormState& state) {
    return state.problem && state.problem->field == id;
}

}  // namespace

std::string FormState::value(const std::string& field) const {
    const auto found = values.find(field);
    // A field never typed reads as "", so Form_Field writes no value attribute for it.
    return found == values.end() ? std::string() : found->second;
}

std::string Form_InvalidAttributes(std::string_view id, const FormState& state) {
    // The leading space lets the result follow other attributes directly; autofocus puts the
    // cursor in the refused field.
    return problemOf(id, state) ? " aria-invalid=\"true\" autofocus" : "";
}

std::string Form_FieldProblem(std::string_view id, const FormState& state) {
    if (!problemOf(id, state)) {
        return {};
    }
    // The id "<field>-error" is the one Form_Field lists in aria-describedby, which ties the
    // message to the input.
    return "<p class=\"error\" id=\"" + std::string(id) + "-error\">" +
           Html_Escape(state.problem->message) + "</p>";
}

std::string Form_Field(const FieldSpec& spec, const FormState& state) {
    const std::string id(spec.id);
    std::string described;
    if (!spec.hint.empty()) {
        described = id + "-hint";
    }
    if (problemOf(spec.id, state)) {
        // Example: a field "name" with a hint and a problem gets aria-describedby="name-hint
        // name-error".
        described += (described.empty() ? "" : " ") + id + "-error";
    }
    std::string field = "<div class=\"field\"><label for=\"" + id + "\">" +
                        std::string(spec.label) + "</label><input id=\"" + id + "\" name=\"" + id +
                        "\" " + std::string(spec.attributes);
    // A password field is recognised from its attributes, so its typed text is never written back,
    // even when values holds it.
    const bool secret = spec.attributes.find("type=\"password\"") != std::string_view::npos;
    if (!secret && !state.value(id).empty()) {
        field += " value=\"" + Html_Escape(state.value(id)) + "\"";
    }
    if (!described.empty()) {
        field += " aria-describedby=\"" + described + "\"";
    }
    field += Form_InvalidAttributes(spec.id, state) + ">";
    if (!spec.hint.empty()) {
        field += "<p class=\"note\" id=\"" + id + "-hint\">" + std::string(spec.hint) + "</p>";
    }
    return field + Form_FieldProblem(spec.id, state) + "</div>\n";
}

std::string Form_Problem(const FormState& state) {
    // Only a problem with field "" shows here; a field's problem shows beside that field instead.
    if (!state.problem || !state.problem->field.empty()) {
        return {};
    }
    return "<p class=\"problem\" role=\"alert\">" + Html_Escape(state.problem->message) + "</p>\n";
}

}  // namespace matgo
