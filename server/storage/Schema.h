#pragma once

namespace Pipstone {

/// Run at every start. Times are Unix seconds. With a write-ahead log a commit survives a kill without waiting for the
/// disk, so the network thread can write for itself.
inline constexpr const char* DatabaseSchema = R"(
PRAGMA journal_mode = WAL;
PRAGMA synchronous = NORMAL;

CREATE TABLE IF NOT EXISTS secrets (name TEXT PRIMARY KEY, value TEXT NOT NULL);

-- The login is "email-sha256:" and the SHA-256 of the address in lower case, as the address of a device's account holds
-- the device's identifier, which for a game from before devices had secrets is as good as the account's password; or
-- "social:" and the name in lower case. The origin is the address that made it, as a digest under the signing key like
-- that of an installation; empty for an account made before it was kept.
CREATE TABLE IF NOT EXISTS accounts (
    id TEXT PRIMARY KEY, login TEXT NOT NULL UNIQUE, password_hash TEXT NOT NULL, display_name TEXT NOT NULL,
    created INTEGER NOT NULL, origin TEXT NOT NULL DEFAULT '');
-- The logins of accounts made before addresses were compared without their spaces, until each is asked for: a digest
-- cannot tell whether its address had spaces around it, and one that had them holds the address without them too.
-- Each is kept as `login_key(login)`, small enough for all of them to stay in memory, since a sign-up looks up several.
CREATE TABLE IF NOT EXISTS logins_from_before (login INTEGER PRIMARY KEY);
-- The accounts that were signed in when a social account signed in.
CREATE TABLE IF NOT EXISTS origins (account TEXT, origin TEXT, PRIMARY KEY (account, origin));
-- The addresses that each account has signed in from with its password, the newest few of each: the latest noted has
-- the highest rowid.
CREATE TABLE IF NOT EXISTS known_addresses (account TEXT, address TEXT, PRIMARY KEY (account, address));

CREATE TABLE IF NOT EXISTS profiles (account TEXT PRIMARY KEY, profile TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS applied_reports (account TEXT, id TEXT, PRIMARY KEY (account, id));

CREATE TABLE IF NOT EXISTS invitations (code TEXT PRIMARY KEY, account TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS invitations_by_account ON invitations (account);
-- Who was invited by whom, so that an invitation counts once. `rewarded` is 0 for a reward from before rewards waited
-- in `handouts`, which moves there at start.
CREATE TABLE IF NOT EXISTS invited (account TEXT PRIMARY KEY, inviter TEXT NOT NULL, rewarded INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS invited_by_inviter ON invited (inviter, rewarded);
-- An operator's coin gift ("gift") or the reward for an invited friend who joined ("reward") waits until the game
-- confirms it by its identifier, so that one whose answer is lost is handed out again, but no longer than a while
-- after it was given.
CREATE TABLE IF NOT EXISTS handouts (
    id TEXT PRIMARY KEY, account TEXT NOT NULL, kind TEXT NOT NULL, coins INTEGER NOT NULL, given INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS handouts_by_account ON handouts (account, kind);
CREATE INDEX IF NOT EXISTS handouts_by_age ON handouts (given);
-- The accounts whose games may keep a receipt of a handout: each that it was handed out to before it was confirmed,
-- and each that it moved to after that. Its receipt may move with a profile, so the game asks about it as any of them.
-- One from before these were noted has '' among them, and is told about to the accounts linked in `origins` to the one
-- that it waits for, as it was then. They go with their handout.
CREATE TABLE IF NOT EXISTS handout_holders (id TEXT, account TEXT, PRIMARY KEY (id, account));
CREATE TRIGGER IF NOT EXISTS handout_holders_go AFTER DELETE ON handouts BEGIN
    DELETE FROM handout_holders WHERE id = old.id;
END;
-- Gifts from before they had identifiers get one, and those from before they were kept for a while count from now.
BEGIN;
CREATE TABLE IF NOT EXISTS coin_gifts (account TEXT NOT NULL, coins INTEGER NOT NULL);
INSERT INTO handouts SELECT lower(hex(randomblob(8))), account, 'gift', coins, unixepoch() FROM coin_gifts;
DROP TABLE coin_gifts;
CREATE TABLE IF NOT EXISTS gifts (id TEXT PRIMARY KEY, account TEXT NOT NULL, coins INTEGER NOT NULL);
INSERT OR IGNORE INTO handouts SELECT id, account, 'gift', coins, unixepoch() FROM gifts;
DROP TABLE gifts;
COMMIT;

-- The device and its device and session tokens are kept as digests, and so is the address that registered it, under
-- the signing key, its first half naming the address's network. `created` and `used` are when it was registered and
-- when its game last started a session or sent a request, to the hour.
CREATE TABLE IF NOT EXISTS installations (
    id TEXT PRIMARY KEY, device TEXT NOT NULL, device_token TEXT NOT NULL UNIQUE, session_token TEXT UNIQUE,
    session_end INTEGER, push_token TEXT, tracking INTEGER, origin TEXT NOT NULL DEFAULT '',
    created INTEGER NOT NULL DEFAULT 0, used INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS installations_by_device ON installations (device);
DROP INDEX IF EXISTS installations_by_origin;
CREATE INDEX IF NOT EXISTS installations_by_age ON installations (created);
CREATE INDEX IF NOT EXISTS installations_by_use ON installations (used);
-- When the registrations of each address that has registered lately are whole again, and when it last registered, in
-- Unix milliseconds: every registration puts the first off by a day's share. The address is kept as a digest under the
-- signing key, as above.
CREATE TABLE IF NOT EXISTS registration_allowances (
    origin TEXT PRIMARY KEY, whole_at INTEGER NOT NULL, spent_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS registration_allowances_by_time ON registration_allowances (whole_at);
-- The accounts whose ID tokens an installation has sent along with its logs, the newest few of each installation and
-- of each account. Those from before were kept by device, under which anyone may register, and were dropped at start.
CREATE TABLE IF NOT EXISTS proven_accounts (installation TEXT, account TEXT, PRIMARY KEY (installation, account));
CREATE INDEX IF NOT EXISTS proven_accounts_by_account ON proven_accounts (account);

-- The period is a UTC day or month, "2025-06-11" or "2025-06".
CREATE TABLE IF NOT EXISTS scores (
    period TEXT, account TEXT, wins INTEGER NOT NULL, coins INTEGER NOT NULL, name TEXT NOT NULL,
    avatar INTEGER NOT NULL, country TEXT NOT NULL, PRIMARY KEY (period, account));
CREATE INDEX IF NOT EXISTS scores_by_wins ON scores (period, wins DESC);
CREATE INDEX IF NOT EXISTS scores_by_coins ON scores (period, coins DESC);

-- Each player's own short links, so that nobody's links push out another's. Those from before they had a maker keep
-- none, and stay.
CREATE TABLE IF NOT EXISTS short_links (
    code TEXT PRIMARY KEY, link TEXT NOT NULL, account TEXT NOT NULL, UNIQUE (account, link));
BEGIN;
CREATE TABLE IF NOT EXISTS links (code TEXT PRIMARY KEY, link TEXT NOT NULL UNIQUE);
INSERT OR IGNORE INTO short_links SELECT code, link, '' FROM links;
DROP TABLE links;
COMMIT;

-- The sender is the installation or the account that sent a log, and the origin the address that made that sender, as
-- it keeps it, or for one from before that was kept, the sender itself.
CREATE TABLE IF NOT EXISTS logs (
    kind TEXT, number INTEGER, time INTEGER NOT NULL, sender TEXT NOT NULL, body TEXT NOT NULL, origin TEXT NOT NULL,
    PRIMARY KEY (kind, number));
DROP INDEX IF EXISTS logs_by_sender;
CREATE INDEX IF NOT EXISTS logs_by_origin ON logs (kind, origin);

-- What was replaced above may still be in the write-ahead log.
PRAGMA wal_checkpoint(TRUNCATE);
)";

} // namespace Pipstone
