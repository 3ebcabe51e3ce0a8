#pragma once
// Every record the client decodes from the server's replies and pushed events.

#include "client/core/model/AccountRecords.h"
#include "client/core/model/FriendRecords.h"
#include "client/core/model/LobbyRecords.h"
#include "client/core/model/SettingsRecords.h"
#include "client/core/model/ShopRecords.h"
#include "client/core/model/StatisticsRecords.h"
#include "client/core/model/TableRecords.h"
#include "client/core/model/TournamentRecords.h"
#include "client/core/model/VerificationRecords.h"
