// The site's forms: each field with its label and hint and, after a refused send, the problem
// beside it, all tied to the input for screen readers; what was typed comes back in its field
// (never a password). A refusal has one HTTP status per kind, the same on every page.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace matgo {

// A field's value cannot be taken as it is (a name's rules, a file that is not a JPEG).
inline constexpr int kRefusedInput = 400;
// No sign-in: the name or password is missing or wrong, or the operator blocked the account.
inline constexpr int kRefusedSignIn = 403;
// The account's state does not allow it now (a name taken, too little balance, done already).
inline constexpr int kRefusedState = 409;
inline constexpr int kRefusedTooLarge = 413;
// Too many within a while (sign-ups from one place, uploads, wrong passwords).
inline constexpr int kRefusedTooMany = 429;

struct FormProblem {
    int status = kRefusedInput;
    std::string field;  // the field it concerns; "" for the form as a whole
    std::string message;
};

// What a form shows: the values typed (never a password) and the problem of the last send.
struct FormState {
    std::map<std::string, std::string> values;
    std::optional<FormProblem> problem;

    std::string value(const std::string& field) const;
};

struct FieldSpec {
    std::string_view id;  // the input's id and name
    std::string_view label;
    std::string_view attributes;  // type, lengths, autocomplete, required
    std::string_view hint;        // "" for none
};

// A labelled input with its hint and problem; the typed value again unless it is a password.
std::string Form_Field(const FieldSpec& spec, const FormState& state);

// The problem of the form as a whole, where its fields begin; "" when there is none.
std::string Form_Problem(const FormState& state);

// The attributes of a field with a problem, and the problem's paragraph after it; both ""
// when the field has none. For inputs that Form_Field does not make (a choice, a list).
std::string Form_InvalidAttributes(std::string_view id, const FormState& state);
std::string Form_FieldProblem(std::string_view id, const FormState& state);

}  // namespace matgo
