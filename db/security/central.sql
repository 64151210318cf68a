-- Who may do what in the central database (after common.sql and passwords.sql).
--   members:  their own inmember row (read, update), their own login log rows (insert, read),
--             serverinfo and notice read-only, their own devices and the free devices of their
--             own business numbers (read; take or release only those).
--   orv_anon: login's lookups (serverinfo, a member's server and status, is an id taken) and
--             sign-up's member insert.
--   orv_gate: the member databases' business-number lists (orv_set_hnos).

set role orv_owner;

-- The business numbers of each member's branches, sent by the member databases.
create table if not exists orv_private.member_hno (
  mid varchar(20) not null,
  hno varchar(12) not null,
  primary key (mid, hno)
);

create or replace function orv_set_hnos(amid text, ahnos text[]) returns void
language plpgsql security definer set search_path = pg_catalog, public, pg_temp as $$
begin
  delete from orv_private.member_hno where mid = amid;
  insert into orv_private.member_hno (mid, hno)
  select distinct amid, h from unnest(ahnos) h where coalesce(h, '') <> '';
end $$;
revoke all on function orv_set_hnos(text, text[]) from public;
grant execute on function orv_set_hnos(text, text[]) to orv_gate;

create or replace function orv_my_hnos() returns text[]
language sql stable security definer set search_path = pg_catalog, public, pg_temp as $$
  select coalesce(array_agg(hno::text), '{}') from orv_private.member_hno where mid = orv_mid()
$$;
revoke all on function orv_my_hnos() from public;
grant execute on function orv_my_hnos() to orv_member;

-- Before login: the member's server and status (one row, or none), as login reads them.
create or replace function orv_member_lookup(amid text)
returns table (inmid varchar, inserver varchar, inonal varchar, dbaddress varchar, bedbaddress varchar)
language sql stable security definer set search_path = pg_catalog, public, pg_temp as $$
  select m.inmid, m.inserver, m.inonal, s.dbaddress, s.bedbaddress
    from inmember m left join serverinfo s on s.appdomain = m.inserver
   where m.inmid = amid and m.inmid > '0'
$$;
revoke all on function orv_member_lookup(text) from public;
grant execute on function orv_member_lookup(text) to orv_anon, orv_member;

-- Before sign-up: the id as stored when it is taken (case does not make a new id).
create or replace function orv_mid_taken(amid text) returns table (inmid varchar)
language sql stable security definer set search_path = pg_catalog, public, pg_temp as $$
  select m.inmid from inmember m where upper(m.inmid) = upper(btrim(amid))
$$;
revoke all on function orv_mid_taken(text) from public;
grant execute on function orv_mid_taken(text) to orv_anon, orv_member;

-- Is a member of this id being signed up for one of these servers (its central row written
-- within the hour)? A member database asks before it takes a new member from the anonymous
-- role: a member existing elsewhere can never be made a second time in another database.
create or replace function orv_signup_pending(amid text, ahosts text[]) returns boolean
language sql stable security definer set search_path = pg_catalog, public, pg_temp as $$
  select exists (select from inmember where inmid = amid and inserver = any (ahosts)
                  and iniregtime > localtimestamp - interval '1 hour')
$$;
revoke all on function orv_signup_pending(text, text[]) from public;
grant execute on function orv_signup_pending(text, text[]) to orv_gate;

do $$
begin
  execute 'revoke all on serverinfo, inmember, logdata, notice, bsetting from public, orv_member, orv_anon, orv_gate';
  execute 'alter table serverinfo enable row level security';
  execute 'alter table inmember enable row level security';
  execute 'alter table logdata enable row level security';
  execute 'alter table notice enable row level security';
  execute 'alter table bsetting enable row level security';
end $$;

grant select on serverinfo to orv_member, orv_anon;
drop policy if exists everyone on serverinfo;
create policy everyone on serverinfo for select to orv_member, orv_anon using (true);

grant select on notice to orv_member;
drop policy if exists everyone on notice;
create policy everyone on notice for select to orv_member using (true);

grant select, update on inmember to orv_member;
drop policy if exists own on inmember;
create policy own on inmember to orv_member
  using (inmid = (select orv_mid())) with check (inmid = (select orv_mid()));
grant insert on inmember to orv_anon;
drop policy if exists signup on inmember;
create policy signup on inmember for insert to orv_anon with check (true);

grant select, insert on logdata to orv_member;
drop policy if exists own on logdata;
create policy own on logdata to orv_member
  using (logmid = (select orv_mid())) with check (logmid = (select orv_mid()));

-- A device is the member's own, or free and of one of its business numbers; an update may
-- only leave it so (take, release).
grant select, update on bsetting to orv_member;
drop policy if exists own on bsetting;
create policy own on bsetting to orv_member
  using (mid = (select orv_mid()) or (coalesce(mid, '') = '' and hno = any ((select orv_my_hnos())::text[])))
  with check (mid = (select orv_mid()) or (coalesce(mid, '') = '' and hno = any ((select orv_my_hnos())::text[])));

reset role;
