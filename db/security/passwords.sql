-- Passwords, in the databases that hold inmember (central and member) and inhcode (member).
-- A clear value written to inmember.inrpw or inhcode.hupw becomes a bcrypt hash in
-- orv_private and the column is left NULL, so the screens' insert and update texts keep
-- working and no select ever carries a password. Writing NULL or '' keeps the stored hash.
-- A member insert also makes the member's database role.

set role orv_owner;

-- kind 'member' (hcode '') or 'branch'.
create table if not exists orv_private.password (
  kind   text not null check (kind in ('member', 'branch')),
  mid    varchar(20) not null,
  hcode  varchar(20) not null default '',
  pwhash text not null,
  primary key (kind, mid, hcode)
);

-- bcrypt's cost: 10 unless set-up chose otherwise (the throw-away test stack uses less, since it
-- loads its fixture again and again).
create or replace function orv_private.bcrypt_cost() returns integer
language sql stable as $$
  select coalesce((select value::integer from orv_private.setting where name = 'bcrypt_cost'), 10)
$$;

-- The triggers of one password column; arguments: kind, member-id column, branch-code column
-- ('' for none), password column.
create or replace function orv_private.password_write() returns trigger
language plpgsql security definer set search_path = pg_catalog, public, pg_temp as $$
declare
  v_kind text := tg_argv[0];
  v_new jsonb := to_jsonb(new);
  v_mid text := v_new ->> tg_argv[1];
  v_hcode text := coalesce(v_new ->> nullif(tg_argv[2], ''), '');
  v_pw text := v_new ->> tg_argv[3];
  v_old jsonb;
begin
  if tg_op = 'UPDATE' then
    v_old := to_jsonb(old);
    if (v_old ->> tg_argv[1], coalesce(v_old ->> nullif(tg_argv[2], ''), '')) is distinct from (v_mid, v_hcode) then
      update orv_private.password set mid = v_mid, hcode = v_hcode
       where kind = v_kind and mid = v_old ->> tg_argv[1] and hcode = coalesce(v_old ->> nullif(tg_argv[2], ''), '');
    end if;
  end if;
  if coalesce(v_pw, '') <> '' then
    insert into orv_private.password (kind, mid, hcode, pwhash)
    values (v_kind, v_mid, v_hcode, crypt(v_pw, gen_salt('bf', orv_private.bcrypt_cost())))
      on conflict (kind, mid, hcode) do update set pwhash = excluded.pwhash;
  end if;
  new := jsonb_populate_record(new, jsonb_build_object(tg_argv[3], null));
  return new;
end $$;

create or replace function orv_private.password_gone() returns trigger
language plpgsql security definer set search_path = pg_catalog, public, pg_temp as $$
begin
  if tg_op = 'TRUNCATE' then
    delete from orv_private.password where kind = tg_argv[0];
  else
    delete from orv_private.password
     where kind = tg_argv[0] and mid = to_jsonb(old) ->> tg_argv[1]
       and hcode = coalesce(to_jsonb(old) ->> nullif(tg_argv[2], ''), '');
  end if;
  return null;
end $$;

-- Puts the password triggers on a table (again: they are replaced).
create or replace function orv_private.guard_passwords(atable text, akind text, amidcol text, ahcodecol text,
                                                       apwcol text) returns void
language plpgsql as $$
begin
  execute format('drop trigger if exists %I on %I', atable || '_password', atable);
  execute format('create trigger %I before insert or update on %I for each row '
                 'execute function orv_private.password_write(%L, %L, %L, %L)',
                 atable || '_password', atable, akind, amidcol, ahcodecol, apwcol);
  execute format('drop trigger if exists %I on %I', atable || '_password_gone', atable);
  execute format('create trigger %I after delete on %I for each row '
                 'execute function orv_private.password_gone(%L, %L, %L)',
                 atable || '_password_gone', atable, akind, amidcol, ahcodecol);
  execute format('drop trigger if exists %I on %I', atable || '_password_truncate', atable);
  execute format('create trigger %I after truncate on %I for each statement '
                 'execute function orv_private.password_gone(%L, %L, %L)',
                 atable || '_password_truncate', atable, akind, amidcol, ahcodecol);
end $$;

select orv_private.guard_passwords('inmember', 'member', 'inmid', '', 'inrpw');

-- Member roles are named by the lower-case id: two ids differing only in case would share one.
create or replace function orv_private.inmember_id() returns trigger
language plpgsql security definer set search_path = pg_catalog, public, pg_temp as $$
begin
  if exists (select from inmember where upper(inmid) = upper(new.inmid) and inmid <> new.inmid) then
    raise exception 'member id % is taken', new.inmid using errcode = 'unique_violation';
  end if;
  return new;
end $$;

create or replace function orv_private.inmember_role() returns trigger
language plpgsql security definer set search_path = pg_catalog, public, pg_temp as $$
begin
  perform orv_prepare_member(new.inmid);
  return null;
end $$;

drop trigger if exists inmember_id on inmember;
create trigger inmember_id before insert or update of inmid on inmember
  for each row execute function orv_private.inmember_id();
drop trigger if exists inmember_role on inmember;
create trigger inmember_role after insert or update of inmid on inmember
  for each row execute function orv_private.inmember_role();

-- Gate: the member's own (administrator) password.
create or replace function orv_admin_check(amid text, apw text) returns boolean
language sql stable security definer set search_path = pg_catalog, public, pg_temp as $$
  select coalesce((select crypt(coalesce(apw, ''), pwhash) = pwhash from orv_private.password
                    where kind = 'member' and mid = amid and hcode = ''), false)
$$;
revoke all on function orv_admin_check(text, text) from public;
grant execute on function orv_admin_check(text, text) to orv_gate;

reset role;
