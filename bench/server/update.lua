-- wrk: record posts ("player_update.php") of the seeded players named in $DLD_BENCH_PLAYERS, round robin.
-- Every post carries a new ASA count, as after a run, so each one really writes (SQLite skips rewriting
-- a row whose values are unchanged).
local keys = {"no_of_coconut", "no_of_super_sandals", "no_of_calabash", "no_of_feather", "no_of_fura",
  "no_of_groundnut_peel", "no_of_cowrie", "no_of_broomstick", "no_of_divine_broomstick", "no_of_phoenix_feather",
  "upgrade_level_super_sandals", "upgrade_level_feather", "upgrade_level_broomstick", "upgrade_level_calabash",
  "upgrade_level_groundnut_peel", "upgrade_level_divine_broomstick", "upgrade_level_phoenix_feather",
  "current_environment"}

local threads = 0
function setup(thread)
  thread:set("thread_number", threads)
  threads = threads + 1
end

local players = {}
local counter = 0
function init(args)
  for i, player in ipairs(dofile(os.getenv("DLD_BENCH_PLAYERS"))) do
    local tail = ""
    for k, key in ipairs(keys) do
      tail = tail .. "&" .. key .. "=" .. (k + i)
    end
    players[i] = {
      head = "player_id=" .. player.id ..
        "&username=Bench+Runner&player_login_type=google_play_games&high_score=900&player_rank=1000" ..
        "&selected_runner=1&no_of_asa=",
      tail = tail,
      headers = {
        ["Content-Type"] = "application/x-www-form-urlencoded",
        ["Authorization"] = "Bearer " .. player.secret,
      },
    }
  end
  -- Threads count in steps of their own so no two posts ever carry the same ASA count.
  counter = (thread_number or 0) * 100000000
end

function request()
  counter = counter + 1
  local player = players[(counter % #players) + 1]
  return wrk.format("POST", "/apis/player_update.php", player.headers, player.head .. counter .. player.tail)
end
