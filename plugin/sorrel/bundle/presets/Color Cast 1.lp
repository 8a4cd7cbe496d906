<?xml version="1.0" encoding="UTF-8"?>
<Marlow2_preset>
  <filter name="NewFilmType">
    <parameter name="filmTypePresets" value="5" valueType="int"/>
  </filter>
  <filter name="OrlenGlobalAdjustments"/>
  <group name="general">
    <key name="name" type="string" value="Color Cast 1"/>
    <key name="tags" type="string_array">
      <string value="Color Cast"/>
    </key>
  </group>
</Marlow2_preset>
