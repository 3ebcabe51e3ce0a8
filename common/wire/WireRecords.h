#pragma once
// Every record the client decodes from the server's replies and pushed events.

#include "common/wire/AccountRecords.h"
#include "common/wire/FriendRecords.h"
#include "common/wire/LobbyRecords.h"
#include "common/wire/SettingsRecords.h"
#include "common/wire/ShopRecords.h"
#include "common/wire/StatisticsRecords.h"
#include "common/wire/TablePushRecords.h"
#include "common/wire/TableRecords.h"
#include "common/wire/TournamentRecords.h"
#include "common/wire/VerificationRecords.h"
