-- Brings an existing image database to the batch relink: porvpersonlink, which links many taps
-- of one member in one call (db/schema/image.sql has the same text). Safe to run again; the
-- access rules (db/security/image.sql) grant it afterwards.
create or replace procedure porvpersonlink(asmid text, ashcode text, ataps text[],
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
