-- Passwords, in the databases that hold inmember (central and member) and inhcode (member).
-- A clear value written to inmember.inrpw or inhcode.hupw becomes a bcrypt hash in
-- orv_private and the column is left NULL, so the screens' insert and update texts keep
-- working and no select ever carries a password. Writing NULL or '' keeps the stored hash.
-- (While orv_private.setting 'keep_clear_passwords' is '1' the column keeps the clear value as
-- well: the servers of that installation still compare it themselves.)
-- A member insert also makes the member's database role.

set role orv_owner;

create table if not exists orv_private.member_secret (
  inmid  varchar(10) primary key,
  pwhash text not null
);
create table if not exists orv_private.branch_secret (
  mid    varchar(20) not null,
  hcode  varchar(20) not null,
  pwhash text not null,
  primary key (mid, hcode)
);

-- bcrypt's cost: 10 unless set-up chose otherwise (the throw-away test stack uses less, since it
-- loads its fixture again and again).
create or replace function orv_private.bcrypt_cost() returns integer
language sql stable as $$
  select coalesce((select value::integer from orv_private.setting where name = 'bcrypt_cost'), 10)
$$;

create or replace function orv_private.inmember_password() returns trigger
language plpgsql security definer set search_path = pg_catalog, public, pg_temp as $$
begin
  if tg_op = 'INSERT' or new.inmid is distinct from old.inmid then
    -- Member roles are named by the lower-case id: two ids differing only in case would share one.
    if exists (select from inmember where upper(inmid) = upper(new.inmid) and inmid <> new.inmid) then
      raise exception 'member id % is taken', new.inmid using errcode = 'unique_violation';
    end if;
  end if;
  if tg_op = 'UPDATE' and new.inmid is distinct from old.inmid then
    update orv_private.member_secret set inmid = new.inmid where inmid = old.inmid;
  end if;
  if coalesce(new.inrpw, '') <> '' then
    insert into orv_private.member_secret (inmid, pwhash) values (new.inmid, crypt(new.inrpw, gen_salt('bf', orv_private.bcrypt_cost())))
      on conflict (inmid) do update set pwhash = excluded.pwhash;
  end if;
  if not orv_private.keep_clear() then
    new.inrpw := null;
  end if;
  return new;
end $$;

create or replace function orv_private.inmember_gone() returns trigger
language plpgsql security definer set search_path = pg_catalog, public, pg_temp as $$
begin
  if tg_op = 'TRUNCATE' then
    truncate orv_private.member_secret;
  else
    delete from orv_private.member_secret where inmid = old.inmid;
  end if;
  return null;
end $$;

create or replace function orv_private.inmember_role() returns trigger
language plpgsql security definer set search_path = pg_catalog, public, pg_temp as $$
begin
  perform orv_prepare_member(new.inmid);
  return null;
end $$;

drop trigger if exists inmember_password on inmember;
create trigger inmember_password before insert or update on inmember
  for each row execute function orv_private.inmember_password();
drop trigger if exists inmember_password_gone on inmember;
create trigger inmember_password_gone after delete on inmember
  for each row execute function orv_private.inmember_gone();
drop trigger if exists inmember_password_truncate on inmember;
create trigger inmember_password_truncate after truncate on inmember
  for each statement execute function orv_private.inmember_gone();
drop trigger if exists inmember_role on inmember;
create trigger inmember_role after insert or update of inmid on inmember
  for each row execute function orv_private.inmember_role();

-- Gate: the member's own (administrator) password.
create or replace function orv_admin_check(amid text, apw text) returns boolean
language sql stable security definer set search_path = pg_catalog, public, pg_temp as $$
  select coalesce((select crypt(coalesce(apw, ''), pwhash) = pwhash from orv_private.member_secret
                    where inmid = amid), false)
$$;
revoke all on function orv_admin_check(text, text) from public;
grant execute on function orv_admin_check(text, text) to orv_gate;

-- Branch passwords (only member databases have inhcode; the functions are harmless elsewhere).
create or replace function orv_private.inhcode_password() returns trigger
language plpgsql security definer set search_path = pg_catalog, public, pg_temp as $$
begin
  if tg_op = 'UPDATE' and (new.mid, new.hcode) is distinct from (old.mid, old.hcode) then
    update orv_private.branch_secret set mid = new.mid, hcode = new.hcode
     where mid = old.mid and hcode = old.hcode;
  end if;
  if coalesce(new.hupw, '') <> '' then
    insert into orv_private.branch_secret (mid, hcode, pwhash)
    values (new.mid, new.hcode, crypt(new.hupw, gen_salt('bf', orv_private.bcrypt_cost())))
      on conflict (mid, hcode) do update set pwhash = excluded.pwhash;
  end if;
  if not orv_private.keep_clear() then
    new.hupw := null;
  end if;
  return new;
end $$;

create or replace function orv_private.inhcode_password_gone() returns trigger
language plpgsql security definer set search_path = pg_catalog, public, pg_temp as $$
begin
  delete from orv_private.branch_secret where mid = old.mid and hcode = old.hcode;
  return null;
end $$;

create or replace function orv_private.inhcode_password_truncate() returns trigger
language plpgsql security definer set search_path = pg_catalog, public, pg_temp as $$
begin
  truncate orv_private.branch_secret;
  return null;
end $$;

reset role;
