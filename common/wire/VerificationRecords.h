/*
 * Gathers five independent checks into Verifications, each with its own state and the detail it
 * concerns. Only the Aadhaar, bank and PAN records count attempts; the mobile and e-mail ones do
 * not.
 */
#pragma once
// The user's identity verification state, one record per kind of check.

#include <string>

#include "common/wire/RecordFields.h"

namespace tarvolo {

struct MobileVerification {
  // An int in all five records, not a bool, and 0 until filled in.
  int IsVerified = 0;
  std::string Mobile;
};
TARVOLO_WIRE_RECORD(MobileVerification, TARVOLO_FIELD(IsVerified), TARVOLO_FIELD(Mobile));

struct EmailVerification {
  int IsVerified = 0;
  std::string Email;
};
TARVOLO_WIRE_RECORD(EmailVerification, TARVOLO_FIELD(IsVerified), TARVOLO_FIELD(Email));

struct AadhaarVerification {
  int IsVerified = 0;
  int Attempts = 0;
  std::string AadhaarNumber;
};
TARVOLO_WIRE_RECORD(AadhaarVerification, TARVOLO_FIELD(IsVerified), TARVOLO_FIELD(Attempts),
                    TARVOLO_FIELD(AadhaarNumber));

struct BankVerification {
  int IsVerified = 0;
  int Attempts = 0;
  std::string AccountNumber;
};
TARVOLO_WIRE_RECORD(BankVerification, TARVOLO_FIELD(IsVerified), TARVOLO_FIELD(Attempts),
                    TARVOLO_FIELD(AccountNumber));

struct PanVerification {
  int IsVerified = 0;
  int Attempts = 0;
  std::string PanNumber;
};
TARVOLO_WIRE_RECORD(PanVerification, TARVOLO_FIELD(IsVerified), TARVOLO_FIELD(Attempts), TARVOLO_FIELD(PanNumber));

// The members Aadhaar, BankAccount and Pan have the same names as the limits in MaximumAttempts of
// the settings records, which is how an attempt count is matched to its limit.
struct Verifications {
  MobileVerification Mobile;
  EmailVerification Email;
  AadhaarVerification Aadhaar;
  BankVerification BankAccount;
  PanVerification Pan;
};
TARVOLO_WIRE_RECORD(Verifications, TARVOLO_FIELD(Mobile), TARVOLO_FIELD(Email), TARVOLO_FIELD(Aadhaar),
                    TARVOLO_FIELD(BankAccount), TARVOLO_FIELD(Pan));

}  // namespace tarvolo
