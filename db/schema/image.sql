-- Image database "orvantik": the photos of attendance records and the functions that turn a
-- device tap into an attendance record (porvpersonin/out) or replace one half of a record by
-- another tap (porvpicchangein/out).
--
-- The functions reach the member database (ininout, inmast) and the device-event database
-- (bein, beout) through dblink, naming a link server (a foreign server with a user mapping per
-- member role) that orvlinkserver gives: rows 'member' and 'device', optionally per member,
-- filled at set-up (see orv_link). They run as the calling member, so the linked databases
-- apply that member's row-level security; nothing about hosts or logins is written here. Every value that goes into a statement sent through a link is quoted
-- with format('%L') / '%I', so quotes and backslashes in ids stay data.
--
-- A link runs each statement in its own transaction, so the steps are ordered for a safe retry.
-- Linking a tap: record first, photo next, the tap marked linked last; and each step first looks
-- for what an interrupted earlier call may have left (a record already holding the tap's time),
-- so calling again completes the work instead of doubling it. Changing a half: this database's
-- photo row first, the record last (see orv_change_half), since a record already holding the new
-- time is refused by the client's duplicate check.

create table orvlinkserver (linkname text primary key, srvname text not null);

-- A row belongs to the ininout row with the same member, branch, employee, day and device times.
create table ininoutpic (
  inmid       varchar(20) not null,
  inswno      varchar(12) not null,
  inidcode    varchar(20),
  innal       varchar(8) not null,
  inhcode     varchar(20) not null,
  inseq       integer,
  inintime    timestamp,
  inouttime   timestamp,
  ininpic     bytea,
  inoutpic    bytea,
  ininupdate  timestamp,
  inoutupdate timestamp
);
-- a branch's day, and within it one employee
create index ininoutpic_day on ininoutpic (inmid, inhcode, innal, inswno);

-- orv_link (the link server of a member) is defined with the access rules, db/security/image.sql.

-- A named link connection for orv_link's text, opened on first use in this session and used by
-- every later statement of it: opening a connection costs far more than the few row reads and
-- writes of a tap, and a tap takes several statements. Named by its connection text, so a
-- changed orvlinkconf row gets a connection of its own. Each statement still runs in its own
-- transaction on the other side.
create function orv_link_conn(aslink text, asmid text) returns text
language plpgsql as $$
declare
  v_conn text := orv_link(aslink, asmid);
  v_name text := 'orv_' || md5(v_conn);
begin
  if v_name <> all (coalesce(dblink_get_connections(), '{}'::text[])) then
    perform dblink_connect(v_name, v_conn);
  end if;
  return v_name;
end $$;

-- 'yyyymmdd hhmmss' as a timestamp; empty text is NULL; any other shape is an error.
create function orv_timetext(astime text) returns timestamp
language plpgsql immutable as $$
declare
  v text := btrim(coalesce(astime, ''));
begin
  if v = '' then
    return null;
  end if;
  if v !~ '^[0-9]{8} [0-9]{6}$' then
    raise exception 'invalid time "%": expected yyyymmdd hhmmss', astime;
  end if;
  return make_timestamp(substr(v, 1, 4)::int, substr(v, 5, 2)::int, substr(v, 7, 2)::int,
                        substr(v, 10, 2)::int, substr(v, 12, 2)::int, substr(v, 14, 2)::int);
end $$;

-- A moment as the text the records are matched by ('' for NULL).
create function orv_timekey(at timestamp) returns text
language sql immutable as $$ select coalesce(to_char(at, 'YYYYMMDD HH24MISS'), '') $$;

-- A moment as a literal text every DateStyle reads back the same (ISO), for link statements.
create function orv_isotext(at timestamp) returns text
language sql immutable as $$ select to_char(at, 'YYYY-MM-DD HH24:MI:SS.US') $$;

-- Serialises the tap functions for one member, branch and day until the caller's transaction
-- ends, so two calls for the same tap cannot both create a record.
create function orv_lock_day(asmid text, ashcode text, asnal text) returns void
language sql as $$
  select pg_advisory_xact_lock(hashtextextended(concat_ws(chr(31), 'orvtap', asmid, ashcode, asnal), 0))
$$;

-- The tap of one half (asin: check-in) with this card at this second, unlinked copies first.
-- present = false when there is no such tap.
create function orv_find_tap(asin boolean, asmid text, ashcode text, asnal text, ascard text,
                             at timestamp, out present boolean, out islinked boolean,
                             out photo bytea)
language plpgsql as $$
declare
  v_tab text := case when asin then 'bein' else 'beout' end;
  v_hcode text := case when asin then 'beihcode' else 'beohcode' end;
  v_nal text := case when asin then 'beinal' else 'beonal' end;
  v_pic text := case when asin then 'beinpic' else 'beoutpic' end;
  v_time text := case when asin then 'beintime' else 'beouttime' end;
  v_chk text := case when asin then 'beichk' else 'beochk' end;
begin
  select true, t.linked, t.pic into present, islinked, photo
    from dblink(orv_link_conn('device', asmid), format(
      'select coalesce(%I, %L) <> %L, %I from %I'
      ' where mid = %L and %I = %L and %I = %L and beidcode = %L'
      '   and to_char(%I, %L) = %L'
      ' order by 1, %I is null limit 1',
      v_chk, '', '', v_pic, v_tab,
      asmid, v_hcode, ashcode, v_nal, asnal, ascard,
      v_time, 'YYYYMMDD HH24MISS', orv_timekey(at),
      v_pic)) as t(linked boolean, pic bytea);
  present := coalesce(present, false);
end $$;

-- Marks every unlinked copy of a tap as linked.
create function orv_mark_tap(asin boolean, asmid text, ashcode text, asnal text, ascard text,
                             at timestamp) returns void
language plpgsql as $$
declare
  v_tab text := case when asin then 'bein' else 'beout' end;
  v_hcode text := case when asin then 'beihcode' else 'beohcode' end;
  v_nal text := case when asin then 'beinal' else 'beonal' end;
  v_time text := case when asin then 'beintime' else 'beouttime' end;
  v_chk text := case when asin then 'beichk' else 'beochk' end;
begin
  perform dblink_exec(orv_link_conn('device', asmid), format(
    'update %I set %I = %L'
    ' where mid = %L and %I = %L and %I = %L and beidcode = %L'
    '   and to_char(%I, %L) = %L and coalesce(%I, %L) = %L',
    v_tab, v_chk, '1',
    asmid, v_hcode, ashcode, v_nal, asnal, ascard,
    v_time, 'YYYYMMDD HH24MISS', orv_timekey(at), v_chk, '', ''));
end $$;

-- Sets the linked mark ('1', or '' for unlinked, stored as NULL as the devices leave it) of the
-- taps of one half at one moment made with any of the cards, whatever their day: a replaced tap
-- is freed, a change undone marks it again.
create function orv_set_tap_mark(asin boolean, asmid text, ashcode text, ascards text[],
                                 at timestamp, asmark text) returns void
language plpgsql as $$
declare
  v_tab text := case when asin then 'bein' else 'beout' end;
  v_hcode text := case when asin then 'beihcode' else 'beohcode' end;
  v_time text := case when asin then 'beintime' else 'beouttime' end;
  v_chk text := case when asin then 'beichk' else 'beochk' end;
begin
  if at is null then
    return;
  end if;
  perform dblink_exec(orv_link_conn('device', asmid), format(
    'update %I set %I = nullif(%L, %L)'
    ' where mid = %L and %I = %L and beidcode = any (%L::text[])'
    '   and to_char(%I, %L) = %L and coalesce(%I, %L) <> %L',
    v_tab, v_chk, asmark, '',
    asmid, v_hcode, ashcode, array_remove(array_remove(ascards, null), '')::text,
    v_time, 'YYYYMMDD HH24MISS', orv_timekey(at), v_chk, '', asmark));
end $$;

-- The employee of the branch whose RF card or identification code is the card code; a serving
-- employee and an RF-card match win over the others. NULL when there is none.
create function orv_find_employee(asmid text, ashcode text, ascard text) returns text
language plpgsql as $$
declare
  v_swno text;
begin
  if btrim(coalesce(ascard, '')) = '' then
    return null;
  end if;
  select e.inswno into v_swno
    from dblink(orv_link_conn('member', asmid), format(
      'select inswno from inmast'
      ' where inmid = %L and inhcode = %L and (inrfcard = %L or inidcode = %L)'
      ' order by inrfcard = %L desc, coalesce(inonal, %L) = %L desc, inswno limit 1',
      asmid, ashcode, ascard, ascard, ascard, '', '')) as e(inswno varchar);
  return v_swno;
end $$;

-- Writes one half's photo for a record: the photo row of the record (by its number, or else by
-- the record's device times before this change) is brought up to the record's current times;
-- without one, a row is added.
create function orv_store_photo(asin boolean, asmid text, ashcode text, asswno text,
                                asidcode text, asnal text, aiseq integer,
                                aoldin timestamp, aoldout timestamp,
                                anewin timestamp, anewout timestamp, apic bytea) returns void
language plpgsql as $$
declare
  v_row tid;
begin
  select p.ctid into v_row
    from ininoutpic p
   where p.inmid = asmid and p.inhcode = ashcode and p.inswno = asswno and p.innal = asnal
     and (p.inseq = aiseq
          or (orv_timekey(p.inintime) = orv_timekey(aoldin)
              and orv_timekey(p.inouttime) = orv_timekey(aoldout)))
   order by p.inseq is not distinct from aiseq desc
   limit 1;
  if v_row is null then
    insert into ininoutpic (inmid, inswno, inidcode, innal, inhcode, inseq, inintime, inouttime,
                            ininpic, inoutpic, ininupdate, inoutupdate)
    values (asmid, asswno, asidcode, asnal, ashcode, aiseq, anewin, anewout,
            case when asin then apic end, case when asin then null else apic end,
            case when asin then localtimestamp end, case when asin then null else localtimestamp end);
  elsif asin then
    update ininoutpic set inseq = aiseq, inintime = anewin, inouttime = anewout,
                          ininpic = apic, ininupdate = localtimestamp
     where ctid = v_row;
  else
    update ininoutpic set inseq = aiseq, inintime = anewin, inouttime = anewout,
                          inoutpic = apic, inoutupdate = localtimestamp
     where ctid = v_row;
  end if;
end $$;

-- porvpersonin/out: an unlinked tap becomes (part of) an attendance record.
--   check-in:  a new record with the tap's time as its device check-in;
--   check-out: the employee's latest record of the day without a device check-out whose
--              check-in (corrected or device) is not after the tap, else a new record.
-- True when the tap is linked (now or already), false when there is no such tap or no
-- employee of the branch carries its card code; the tap then stays unlinked.
create function orv_link_tap(asin boolean, asmid text, asnal text, ascard text, ashcode text,
                             astime text) returns boolean
language plpgsql as $$
declare
  v_time timestamp := orv_timetext(astime);
  v_half text := case when asin then 'inintime' else 'inouttime' end;
  v_member text := orv_link_conn('member', asmid);
  v_tap record;
  v_swno text;
  v_seq integer;          -- the record
  v_in timestamp;         -- its device times after the change
  v_out timestamp;
  v_oldin timestamp;      -- and before it
  v_oldout timestamp;
begin
  if v_time is null or btrim(coalesce(ascard, '')) = '' then
    return false;
  end if;
  perform orv_lock_day(asmid, ashcode, asnal);
  select * into v_tap from orv_find_tap(asin, asmid, ashcode, asnal, ascard, v_time);
  if not v_tap.present then
    return false;
  end if;
  if v_tap.islinked then
    return true;
  end if;
  v_swno := orv_find_employee(asmid, ashcode, ascard);
  if v_swno is null then
    return false;
  end if;

  -- A record already holding this time (left by an interrupted earlier call, or written by the
  -- device itself) is the one.
  select r.inseq, r.inintime, r.inouttime into v_seq, v_in, v_out
    from dblink(v_member, format(
      'select inseq, inintime, inouttime from ininout'
      ' where inmid = %L and inhcode = %L and inswno = %L and innal = %L'
      '   and to_char(%I, %L) = %L order by inseq desc limit 1',
      asmid, ashcode, v_swno, asnal, v_half, 'YYYYMMDD HH24MISS', orv_timekey(v_time)))
      as r(inseq integer, inintime timestamp, inouttime timestamp);
  v_oldin := v_in;
  v_oldout := v_out;

  if v_seq is null and not asin then
    select r.inseq, r.inintime, r.inouttime into v_seq, v_oldin, v_oldout
      from dblink(v_member, format(
        'select inseq, inintime, inouttime from ininout'
        ' where inmid = %L and inhcode = %L and inswno = %L and innal = %L'
        '   and inouttime is null'
        '   and (coalesce(inintimew, inintime) is null or coalesce(inintimew, inintime) <= %L)'
        ' order by inseq desc limit 1',
        asmid, ashcode, v_swno, asnal, orv_isotext(v_time)))
        as r(inseq integer, inintime timestamp, inouttime timestamp);
    if v_seq is not null then
      select r.inseq, r.inintime, r.inouttime into v_seq, v_in, v_out
        from dblink(v_member, format(
          'update ininout set inouttime = %L, inoutregdate = localtimestamp'
          ' where inmid = %L and inhcode = %L and inswno = %L and innal = %L and inseq = %L'
          ' returning inseq, inintime, inouttime',
          orv_isotext(v_time), asmid, ashcode, v_swno, asnal, v_seq))
          as r(inseq integer, inintime timestamp, inouttime timestamp);
    end if;
  end if;

  if v_seq is null then
    -- a new record; the member database numbers it
    select r.inseq, r.inintime, r.inouttime into v_seq, v_in, v_out
      from dblink(v_member, format(
        'insert into ininout (inmid, inhcode, inswno, inidcode, innal, %I, %I)'
        ' values (%L, %L, %L, %L, %L, %L, localtimestamp)'
        ' returning inseq, inintime, inouttime',
        v_half, case when asin then 'ininregdate' else 'inoutregdate' end,
        asmid, ashcode, v_swno, ascard, asnal, orv_isotext(v_time)))
        as r(inseq integer, inintime timestamp, inouttime timestamp);
    v_oldin := null;
    v_oldout := null;
  end if;

  perform orv_store_photo(asin, asmid, ashcode, v_swno, ascard, asnal, v_seq,
                          v_oldin, v_oldout, v_in, v_out, v_tap.photo);
  perform orv_mark_tap(asin, asmid, ashcode, asnal, ascard, v_time);
  return true;
end $$;

-- porvpicchangein/out: the half of a record whose device time is asold (the other half's
-- device time being asother; '' for none) takes the time and photo of the tap at asnew. The
-- record is the branch's record of that day with those two times whose employee carries the
-- tap's card code (or that recorded it). True when changed; false when the tap or the record is
-- not found or a record of the employee already has the new time in that half.
create function orv_change_half(asin boolean, asmid text, asnal text, ascard text,
                                ashcode text, asnew text, asold text, asother text)
returns boolean
language plpgsql as $$
declare
  v_new timestamp := orv_timetext(asnew);
  v_old timestamp := orv_timetext(asold);
  v_other timestamp := orv_timetext(asother);
  v_half text := case when asin then 'inintime' else 'inouttime' end;
  v_otherhalf text := case when asin then 'inouttime' else 'inintime' end;
  v_member text := orv_link_conn('member', asmid);
  v_tap record;
  v_seq integer;
  v_swno text;
  v_idcode text;
  v_oldin timestamp;
  v_oldout timestamp;
  v_in timestamp;
  v_out timestamp;
  v_taken integer;
  v_changed integer;
begin
  if v_new is null or btrim(coalesce(ascard, '')) = '' then
    return false;
  end if;
  perform orv_lock_day(asmid, ashcode, asnal);
  select * into v_tap from orv_find_tap(asin, asmid, ashcode, asnal, ascard, v_new);
  if not v_tap.present then
    return false;
  end if;

  select r.inseq, r.inswno, r.inidcode, r.inintime, r.inouttime
    into v_seq, v_swno, v_idcode, v_oldin, v_oldout
    from dblink(v_member, format(
      'select i.inseq, i.inswno, i.inidcode, i.inintime, i.inouttime from ininout i'
      ' where i.inmid = %L and i.inhcode = %L and i.innal = %L'
      '   and coalesce(to_char(i.%I, %L), %L) = %L'
      '   and coalesce(to_char(i.%I, %L), %L) = %L'
      '   and (i.inidcode = %L or i.inswno in (select m.inswno from inmast m'
      '        where m.inmid = i.inmid and m.inhcode = i.inhcode'
      '          and (m.inrfcard = %L or m.inidcode = %L)))'
      ' order by i.inseq desc limit 1',
      asmid, ashcode, asnal,
      v_half, 'YYYYMMDD HH24MISS', '', orv_timekey(v_old),
      v_otherhalf, 'YYYYMMDD HH24MISS', '', orv_timekey(v_other),
      ascard, ascard, ascard))
      as r(inseq integer, inswno varchar, inidcode varchar, inintime timestamp, inouttime timestamp);
  if v_seq is null then
    return false;
  end if;

  -- A tap already standing in a record (of any day: a night shift's check-out lies on the day
  -- after its record's) is not taken twice.
  select r.n into v_taken
    from dblink(v_member, format(
      'select count(*)::int from ininout'
      ' where inmid = %L and inhcode = %L and (inswno = %L or inidcode = %L) and to_char(%I, %L) = %L',
      asmid, ashcode, v_swno, ascard, v_half, 'YYYYMMDD HH24MISS', orv_timekey(v_new)))
      as r(n integer);
  if v_taken > 0 then
    return false;
  end if;
  -- A record never ends before it starts.
  if (asin and v_new > v_oldout) or (not asin and v_new < v_oldin) then
    return false;
  end if;
  v_in := case when asin then v_new else v_oldin end;
  v_out := case when asin then v_oldout else v_new end;

  -- Writes over a link commit at once, this database's only with the call. So the photo row goes
  -- first, then the taps, and the record last: a failure before the record leaves it and its
  -- photo row together (the taps are put back), so calling again does the whole change.
  begin
    perform orv_store_photo(asin, asmid, ashcode, v_swno, coalesce(v_idcode, ascard), asnal, v_seq,
                            v_oldin, v_oldout, v_in, v_out, v_tap.photo);
    perform orv_mark_tap(asin, asmid, ashcode, asnal, ascard, v_new);
    -- the replaced tap can be linked again
    perform orv_set_tap_mark(asin, asmid, ashcode, array[ascard, v_idcode], v_old, '');
    select r.inseq into v_changed
      from dblink(v_member, format(
        'update ininout set %I = %L, %I = localtimestamp'
        ' where inmid = %L and inhcode = %L and inswno = %L and innal = %L and inseq = %L'
        '   and coalesce(to_char(%I, %L), %L) = %L'
        ' returning inseq',
        v_half, orv_isotext(v_new), case when asin then 'ininupdate' else 'inoutupdate' end,
        asmid, ashcode, v_swno, asnal, v_seq,
        v_half, 'YYYYMMDD HH24MISS', '', orv_timekey(v_old)))
        as r(inseq integer);
    if v_changed is null then
      raise exception 'the record changed meanwhile' using errcode = 'P0002';
    end if;
  exception when others then
    -- the photo row is rolled back with this block; the taps are put back by hand
    if not v_tap.islinked then
      perform orv_set_tap_mark(asin, asmid, ashcode, array[ascard], v_new, '');
    end if;
    perform orv_set_tap_mark(asin, asmid, ashcode, array[ascard, v_idcode], v_old, '1');
    if sqlstate = 'P0002' then
      return false;
    end if;
    raise;
  end;
  return true;
end $$;

-- The four entry points, with the argument lists the client sends (all text).
create function porvpersonin(asmid text, asnal text, ascard text, ashcode text, astime text,
                             out outresult boolean)
language sql as $$ select orv_link_tap(true, asmid, asnal, ascard, ashcode, astime) $$;

create function porvpersonout(asmid text, asnal text, ascard text, ashcode text, astime text,
                              out outresult boolean)
language sql as $$ select orv_link_tap(false, asmid, asnal, ascard, ashcode, astime) $$;

-- Many taps of one member and branch in one call (the month screen's "재연결"): the links to the
-- member and device databases are opened once for all of them, where one call per tap opens
-- them for every tap (an opening costs more than a tap's statements). ataps holds one row per
-- tap: {kind, date, card, 'yyyymmdd hhmmss'}, kind 'in' or 'out'. Each tap is linked as
-- porvpersonin/out link it and committed before the next, so its photo row here stays with
-- what the links committed there whatever happens to a later tap; outresults gives each tap's
-- result in order. An error ends the call: the taps before it stay linked (called again they
-- answer true at once), the failing one is left as that function leaves it. A procedure, for the
-- commits: it runs as its own statement (call), as it does when a link sends it.
create procedure porvpersonlink(asmid text, ashcode text, ataps text[],
                                inout outresults boolean[] default null)
language plpgsql as $$
declare
  v_tap text[];
begin
  outresults := '{}';
  if coalesce(cardinality(ataps), 0) = 0 then
    return;
  end if;
  if array_ndims(ataps) <> 2 or array_length(ataps, 2) <> 4 then
    raise exception 'taps must be rows of {kind, date, card, time}';
  end if;
  foreach v_tap slice 1 in array ataps loop
    if v_tap[1] is null or v_tap[1] not in ('in', 'out') then
      raise exception 'invalid tap kind "%": expected in or out', v_tap[1];
    end if;
    outresults := outresults || orv_link_tap(v_tap[1] = 'in', asmid, v_tap[2], v_tap[3], ashcode, v_tap[4]);
    commit;
  end loop;
end $$;

create function porvpicchangein(asmid text, asnal text, ascard text, ashcode text,
                                asnewtime text, asoldtime text, asothertime text,
                                out outresult boolean)
language sql as $$
  select orv_change_half(true, asmid, asnal, ascard, ashcode, asnewtime, asoldtime, asothertime)
$$;

create function porvpicchangeout(asmid text, asnal text, ascard text, ashcode text,
                                 asnewtime text, asoldtime text, asothertime text,
                                 out outresult boolean)
language sql as $$
  select orv_change_half(false, asmid, asnal, ascard, ashcode, asnewtime, asoldtime, asothertime)
$$;
